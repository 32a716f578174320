#pragma once

#include "tests/support/fake_platform.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

class StandinMaterials;
class StandinOrders;

// How the stand-in's restaurants use their materials, below /organizations/{id}/stock: the recipes
// of the menu items (every item of the menu listed with its category, sizes and extras), the
// consumption rules of the consumables, the combos with their links to menu items and the
// suggestions matched by name, and production batches. Each order accepted takes what its items'
// recipes use (by size and extra, per servings, rounded up; a combo through its linked items) and
// what the consumables' rules ask for its type, written to each material's log as ORDER; a cancelled
// order gives it back. A few recipes and rules are there from the start; every change is kept.
class StandinRecipes
{
    friend class StandinEstimate; // the estimate reads the recipes against the menu
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The user's role code in the restaurant, or the empty text.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;
    // The restaurant's menu items whole, as the menu routes answer them.
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;

    // `materials` and `orders` outlive this.
    void install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, MenuOf menuOf, StandinMaterials& materials,
                 StandinOrders& orders);

    // The recipes of a restaurant's menu items (item id -> its lines as saved); in
    // standin_stock_ledger.cpp.
    QHash<QString, QJsonArray> recipesOf(const QString& restaurantId);

    void orderAccepted(const QString& restaurantId, const QJsonObject& order);
    void orderCancelled(const QString& restaurantId, const QString& orderId);

private:
    struct Usage
    {
        QHash<QString, QJsonArray> recipes; // item id -> its lines as saved
        QHash<QString, QJsonArray> rules;   // material id -> its rules as saved
        QHash<QString, QJsonArray> links;   // combo id -> its links as saved
        bool seeded = false;
    };

    Usage& usageOf(const QString& restaurantId);
    void seed(const QString& restaurantId, Usage& usage);
    // The caller's refusal: none signed in, not staff here, or (for `manage`) not a manager.
    std::optional<test::FakeResponse> refuse(const test::RecordedRequest& r, bool manage, bool ops = false) const;
    // The restaurant's materials by id, as the stock lists them.
    QHash<QString, QJsonObject> materialsOf(const QString& restaurantId) const;
    QList<QJsonObject> menuOf(const QString& restaurantId) const { return m_menuOf(restaurantId); }

    test::FakeResponse recipes(const test::RecordedRequest& r);
    test::FakeResponse putRecipe(const test::RecordedRequest& r);
    test::FakeResponse rules(const test::RecordedRequest& r);
    test::FakeResponse putRules(const test::RecordedRequest& r);
    test::FakeResponse combos(const test::RecordedRequest& r);
    test::FakeResponse putLinks(const test::RecordedRequest& r);
    test::FakeResponse produce(const test::RecordedRequest& r);

    // What an order takes of each material.
    QHash<QString, qint64> takenBy(const QString& restaurantId, const QJsonObject& order);

    UserOf m_userOf;
    RoleOf m_roleOf;
    MenuOf m_menuOf;
    StandinMaterials* m_materials = nullptr;
    QHash<QString, Usage> m_usage;                         // restaurant id -> its usage
    QHash<QString, QHash<QString, qint64>> m_takenByOrder; // order id -> material id -> taken
};

} // namespace velmora::standin
