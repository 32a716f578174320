#pragma once

#include "tests/support/fake_platform.h"
#include "tools/standin/standin_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// The plans of the stand-in's restaurants, as the platform computes them: the Algiers demo is on
// a paid plan that locks in three weeks, with a gift about to expire and its payments; every other
// restaurant is on the free plan, whose paid features are locked. The routes of a locked feature
// (stock per item, materials stock, tables, counter, kitchen, staff, reports, auto-accept) answer
// 403 "PLAN_FEATURE_LOCKED" with the feature, as the platform does, whatever route serves them.
class StandinPlan
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;

    // The restaurant on the paid plan; every other is free.
    static constexpr QStringView paidRestaurant = u"org_dar_el_bahdja";

    void install(StandinPlatform& platform, UserOf userOf, MayUse mayUse);

    // The plan answer of a restaurant.
    QJsonObject planJson(const QString& restaurantId) const;
    // Plans switched off at the platform: every feature is open and nothing is locked.
    void setDisabled(bool disabled) { m_disabled = disabled; }
    // The feature a request (method, path below the base path) touches when its plan locks it,
    // or none.
    std::optional<QString> lockedFeature(const QByteArray& method, const QString& path) const;

private:
    // When the stand-in started: the paid plan's dates count from it.
    QDateTime m_started{QDateTime::currentDateTimeUtc()};
    bool m_disabled{false};
};

} // namespace velmora::standin
