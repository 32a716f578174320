#pragma once

#include "tests/support/fake_platform.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

class StandinMaterials;
class StandinRecipes;

// What the stock of the stand-in's restaurants covers, below /organizations/{id}/stock, worked out
// from the materials, the recipes and what the orders took lately (each material's ORDER
// movements, less what cancelled orders gave back):
// - the estimate: for each menu item with a recipe, the meals each size allows (its essential lines
//   that hold for every extra), the material that limits the first size, how long its materials
//   last at their use of the last 7 days and today's verdict (OUT without a meal, SHORT when a
//   material will not last the day, else OK); for each material its daily use, the days it lasts,
//   its verdict and whether it needs ordering;
// - the reorder plan: the materials bought from suppliers that are out, at or under their minimum,
//   or that will run out before a delivery ordered today arrives (lead days, at their use of the
//   last 14 days), each ordered up to the minimum plus the lead and cover days' use, in whole
//   purchase units, grouped by preferred supplier, priced at the material's unit cost where it has
//   one. A material needs ordering in the estimate exactly when the plan lists it.
// Everyone on the staff who sees the stock reads the estimate; the plan is for owners and managers.
// Both follow every change of the stock, the recipes and the settings.
class StandinEstimate
{
public:
    // `materials` and `recipes` outlive this.
    void install(test::FakePlatform& platform, StandinMaterials& materials, StandinRecipes& recipes);
    // The time the estimate and the plan are worked out at; tests set another.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

private:
    // A material's use and what it needs, as both answers see it.
    struct Need
    {
        double dailyUse = 0;  // over the estimate's days
        double recentUse = 0; // over the plan's days
        std::optional<QString> reason;
    };

    // Base units each material took per day over the last `days` days, by material id.
    QHash<QString, double> dailyUse(const QString& restaurantId, int days) const;
    QHash<QString, Need> needs(const QString& restaurantId) const;

    test::FakeResponse estimate(const test::RecordedRequest& r) const;
    test::FakeResponse reorder(const test::RecordedRequest& r) const;

    StandinMaterials* m_materials = nullptr;
    StandinRecipes* m_recipes = nullptr;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTimeUtc(); };
};

} // namespace velmora::standin
