#pragma once

#include "tests/support/fake_platform.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace velmora::standin {

class StandinMaterials;
class StandinRecipes;

// The stock report and the recipe costs of the stand-in's restaurants, below
// /organizations/{id}/stock, for owners and managers: the report of a period (GET "reports" with
// from and to, days on the Algiers calendar) read from the materials' movement log as it stands
// (the value of the stock now; the period's waste by material and reason; the stocktakes' COUNT
// differences with their shortage and surplus; the ten materials the orders used most; the cost
// of what the orders used on each day of the period), and the cost of each menu item's recipe per
// size (GET "costs") beside the size's price, with the margin and whether a material's price is
// unknown. Both follow every change of the stock and the recipes.
class StandinStockReport
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;

    // `materials` and `recipes` outlive this.
    void install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, MenuOf menuOf, StandinMaterials& materials,
                 StandinRecipes& recipes);

private:
    std::optional<test::FakeResponse> refuse(const test::RecordedRequest& r) const;
    test::FakeResponse report(const test::RecordedRequest& r) const;
    test::FakeResponse costs(const test::RecordedRequest& r) const;

    UserOf m_userOf;
    RoleOf m_roleOf;
    MenuOf m_menuOf;
    StandinMaterials* m_materials = nullptr;
    StandinRecipes* m_recipes = nullptr;
};

} // namespace velmora::standin
