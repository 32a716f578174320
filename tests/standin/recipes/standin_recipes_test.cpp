// The stand-in's recipes, rules, combos and production must answer the real stock controller the
// way the platform does, and an accepted order must take what its items' recipes use.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_orders.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kRecipesRestaurant = QStringLiteral("org_dar_el_bahdja");

template <class T> T ran(QCoro::Task<T> task)
{
    auto outcome = start(std::move(task));
    [&] { VM_AWAIT(outcome); }();
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return *outcome->value;
}

} // namespace

class StandinRecipesTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    std::unique_ptr<StockApi> m_api;
    std::unique_ptr<StockController> m_stock;

    const StockMaterial& material(const QString& name) const
    {
        for (const StockMaterial& material : m_stock->list()->items) {
            if (material.name == name)
                return material;
        }
        qFatal("no material %s", qPrintable(name));
    }

    const RecipeItem* item(const QString& frenchName) const
    {
        for (const RecipeItem& item : *m_stock->recipes()) {
            if (item.name.pick(u"fr") == frenchName)
                return &item;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        QVERIFY(m_rig->signIn());
        m_api = std::make_unique<StockApi>(m_rig->client);
        m_stock = std::make_unique<StockController>(*m_api, kRecipesRestaurant, 1h);
        ran(m_stock->refresh());
        ran(m_stock->loadRecipes());
        QVERIFY(m_stock->recipes());
    }

    void cleanup()
    {
        m_stock.reset();
        m_api.reset();
        m_rig.reset();
    }

    // Every menu item is listed with its sizes and extras; some come with a recipe, the lunch combo
    // with suggestions matched by name, the napkins with rules.
    void theMenuComesWithRecipesRulesAndACombo()
    {
        const RecipeItem* pizza = item("Pizza Margherita");
        QVERIFY(pizza);
        QCOMPARE(pizza->category, "Pizzas");
        QCOMPARE(pizza->sizes.size(), 3);
        QCOMPARE(pizza->options.size(), 3);
        QVERIFY(pizza->lines.size() >= 4);
        QVERIFY(item("Pizza quatre fromages")->lines.isEmpty());
        QCOMPARE(m_stock->combos().size(), 1);
        const ComboInfo& combo = m_stock->combos().first();
        QCOMPARE(combo.components.size(), 3);
        QVERIFY(combo.links.isEmpty());
        QStringList suggested;
        for (const ComboLinkRow& link : combo.suggestions) {
            for (const RecipeItem& menuItem : *m_stock->recipes()) {
                if (menuItem.itemId == link.itemId)
                    suggested << menuItem.name.pick(u"fr");
            }
        }
        QCOMPARE(suggested, (QStringList{"Chorba frik", "Tajine aux olives", "Soda"}));
        const QString napkins = material("Serviettes").id;
        QCOMPARE(std::count_if(m_stock->rules().cbegin(), m_stock->rules().cend(),
                               [&](const ConsumeRule& rule) { return rule.materialId == napkins; }),
                 2);
    }

    // A line names its material and unit, also once the material is hidden and so no longer listed;
    // the recipe can then be saved only without it.
    void aLineNamesItsMaterialEvenHidden()
    {
        const RecipeItem* pizza = item("Pizza Margherita");
        QVERIFY(pizza);
        const RecipeLine first = pizza->lines.first();
        QString name;
        QString unit;
        for (const StockMaterial& material : m_stock->list()->items) {
            if (material.id == first.materialId) {
                name = material.name;
                unit = material.unit;
            }
        }
        QCOMPARE(first.materialName, std::optional(name));
        QCOMPARE(first.materialUnit, std::optional(unit));

        QVERIFY(ran(m_stock->updateMaterial(first.materialId, QJsonObject{{"active", false}})));
        ran(m_stock->loadRecipes());
        const RecipeLine hidden = item("Pizza Margherita")->lines.first();
        QCOMPARE(hidden.materialId, first.materialId);
        QCOMPARE(hidden.materialName, std::optional(name));
        QCOMPARE(hidden.materialUnit, std::optional(unit));
        QVERIFY(!ran(m_stock->saveRecipe(item("Pizza Margherita")->itemId, {hidden})));
        QCOMPARE(m_stock->error(), StockError::invalid);
    }

    // A recipe saved, then an order of that item accepted: the material falls by what the order
    // took, and its log says ORDER.
    void anAcceptedOrderTakesWhatItsRecipeUses()
    {
        ShopApi shop(m_rig->client);
        ran(shop.setHours(kRecipesRestaurant, {}));
        QVERIFY(m_rig->standin.findChild<standin::StandinOrders*>()->placeOrder());
        OrdersApi orders(m_rig->client);
        std::optional<Order> placed;
        for (const Order& order : ran(orders.orders(kRecipesRestaurant))) {
            if (order.status == OrderStatus::placed && !order.lines.isEmpty())
                placed = order;
        }
        QVERIFY(placed);
        const QString itemId = placed->lines.first().itemId;
        qint64 meals = 0;
        for (const OrderLine& line : placed->lines)
            meals += line.itemId == itemId ? line.quantity : 0;
        // Yeast goes into no other recipe: all it loses is this item's.
        const StockMaterial yeast = material("Levure boulangère");
        QVERIFY(ran(m_stock->saveRecipe(itemId, {RecipeLine{yeast.id, 15, 2, std::nullopt, std::nullopt, true}})));
        ran(orders.accept(placed->id, 20));
        ran(m_stock->refresh());
        const qint64 taken = (15 * meals + 1) / 2;
        QCOMPARE(material("Levure boulangère").onHand, yeast.onHand - taken);
        const QList<Movement> log = ran(m_stock->loadMovements(yeast.id));
        QCOMPARE(log.first().kind, "ORDER");
        QCOMPARE(log.first().delta, -taken);
        QCOMPARE(log.first().qtyAfter, yeast.onHand - taken);
    }

    // A batch adds the meals and takes the inputs; a short input or a raw "meal" is refused.
    void aBatchAddsTheMealAndTakesItsInputs()
    {
        const StockMaterial chorba = material("Chorba (portion)");
        const StockMaterial frik = material("Frik");
        QVERIFY(ran(m_stock->produce(chorba.id, 5, {{frik.id, 200}})));
        QCOMPARE(material("Chorba (portion)").onHand, chorba.onHand + 5);
        QCOMPARE(material("Frik").onHand, frik.onHand - 200);
        QCOMPARE(ran(m_stock->loadMovements(frik.id)).first().kind, "PRODUCE_OUT");
        QVERIFY(!ran(m_stock->produce(chorba.id, 1, {{frik.id, frik.onHand}})));
        QCOMPARE(m_stock->error(), StockError::invalid);
        QVERIFY(!ran(m_stock->produce(frik.id, 1, {})));
    }

    // What is saved reads back; a rule of a type the platform does not know is refused.
    void rulesAndLinksAreKept()
    {
        const QString straws = material("Pailles").id;
        QVERIFY(ran(m_stock->saveRules(straws, {{straws, "TABLE", 0, 2}, {straws, "ALL", 1, 0}})));
        QList<ConsumeRule> kept;
        for (const ConsumeRule& rule : m_stock->rules()) {
            if (rule.materialId == straws)
                kept << rule;
        }
        QCOMPARE(kept, (QList<ConsumeRule>{{straws, "TABLE", 0, 2}, {straws, "ALL", 1, 0}}));
        QVERIFY(!ran(m_stock->saveRules(straws, {{straws, "CATERING", 1, 0}})));
        QVERIFY(!ran(m_stock->saveRules(straws, {{straws, "ALL", 1, 0}, {straws, "ALL", 2, 0}})));

        const ComboInfo combo = m_stock->combos().first();
        QVERIFY(ran(m_stock->saveComboLinks(combo.itemId, combo.suggestions)));
        QCOMPARE(m_stock->combos().first().links, combo.suggestions);
        // A combo never holds a combo.
        QVERIFY(!ran(m_stock->saveComboLinks(combo.itemId, {{combo.itemId, std::nullopt, 1}})));
    }
};

QTEST_GUILESS_MAIN(StandinRecipesTest)
#include "standin_recipes_test.moc"
