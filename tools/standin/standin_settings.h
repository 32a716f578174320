#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace velmora::standin {

// The restaurant settings of the stand-in: the public catalogue of restaurant categories in three
// languages, and each restaurant's delivery settings, kept as sent. Delivery cannot be switched on
// for a restaurant that is not on the map ("LOCATION_REQUIRED").
class StandinSettings
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The restaurant's stored position ({"lat", "lng", "address"}), or null.
    using LocationOf = std::function<QJsonValue(const QString& organizationId)>;

    void install(test::FakePlatform& platform, UserOf userOf, LocationOf locationOf);

    // The catalogue as GET /categories answers it.
    static QJsonArray categories();

private:
    QJsonObject settingsOf(const QString& organizationId) const;
    test::FakeResponse save(const test::RecordedRequest& r);

    UserOf m_userOf;
    LocationOf m_locationOf;
    QHash<QString, QJsonObject> m_delivery; // organization id -> its settings
};

} // namespace velmora::standin
