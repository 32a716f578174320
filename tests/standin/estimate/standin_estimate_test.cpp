// The stand-in's estimate and reorder plan must answer the real stock controller the way the
// platform does, from its seeded stock, recipes and orders, and follow every change of them.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace standin_estimate {

// Every controller and API call of these tests goes to this one restaurant, so all the stock,
// supplier and order figures checked below are those seeded for it.
const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

// Runs a task to its end and hands back its plain value, so a test can use it inside an
// expression. An error the task ended with is thrown again here, which fails the test unless it is
// caught; a task that ends without an error must hold a value, since that is dereferenced
// unchecked.
template <class T> T resultOf(QCoro::Task<T> task)
{
    auto outcome = start(std::move(task));
    // The wait sits in a lambda that returns nothing: a plain return inside the macro, the way Qt
    // Test's own checks leave on failure, would not compile in a function returning T, and here it
    // ends just the lambda.
    [&] { VM_AWAIT(outcome); }();
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    // A void task has no value to read, so for it the function simply ends here once the error
    // check has passed.
    if constexpr (!std::is_void_v<T>)
        return *outcome->value;
}

} // namespace standin_estimate

using namespace standin_estimate;

class StandinEstimateTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    // The members are declared from the rig up to the controller. Implicit destruction therefore
    // runs controller, API, rig, the same order cleanup() uses; moving one of them would change
    // that.
    std::unique_ptr<StockApi> m_api;
    std::unique_ptr<StockController> m_stock;

    // Looks in the list that refresh() filled in init(). A misspelt name ends the whole program
    // through qFatal rather than returning something unusable, so callers need no check. A caller
    // that wants the figures from before a change takes a copy.
    const StockMaterial& material(const QString& name) const
    {
        for (const StockMaterial& material : m_stock->list()->items) {
            if (material.name == name)
                return material;
        }
        qFatal("no material %s", qPrintable(name));
    }

    // Finds an estimate entry by its French name, or nullptr when the estimate has none. The null
    // result is also used as an answer: it shows that an item is left out of the estimate.
    const EstimateItem* item(const QString& frenchName) const
    {
        for (const EstimateItem& item : m_stock->estimate()->items) {
            if (item.name.pick(u"fr") == frenchName)
                return &item;
        }
        return nullptr;
    }

    // The same lookup among the estimate's materials, nullptr when the name is not listed.
    const EstimateMaterial* covered(const QString& name) const
    {
        for (const EstimateMaterial& material : m_stock->estimate()->materials) {
            if (material.name == name)
                return &material;
        }
        return nullptr;
    }

    // An absent plan ends the program, so this suits callers entitled to one. The test that
    // expects a refusal calls loadReorder() itself to see the empty result.
    ReorderPlan plan() const
    {
        const std::optional<ReorderPlan> plan = resultOf(m_stock->loadReorder());
        if (!plan)
            qFatal("no reorder plan");
        return *plan;
    }

    // Searches all supplier groups for a material. The supplier is written just when the line is
    // found, and a group without a supplier name writes an empty string, so a name left over from
    // an earlier call does not survive a hit. The returned line points into the plan, which the
    // caller must keep in a variable.
    static const ReorderLine* lineOf(const ReorderPlan& plan, const QString& name, QString* supplier = nullptr)
    {
        for (const ReorderGroup& group : plan.groups) {
            for (const ReorderLine& line : group.lines) {
                if (line.name != name)
                    continue;
                if (supplier)
                    *supplier = group.supplierName.value_or(QString());
                return &line;
            }
        }
        return nullptr;
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        QVERIFY(m_rig->signIn());
        m_api = std::make_unique<StockApi>(m_rig->client);
        m_stock = std::make_unique<StockController>(*m_api, kRestaurant, 1h);
        // refresh() fills the list that material() reads, and loadEstimate() the estimate that
        // item() and covered() read. The check after them matters because the tests dereference
        // the estimate without looking.
        resultOf(m_stock->refresh());
        resultOf(m_stock->loadEstimate());
        QVERIFY(m_stock->estimate());
    }

    void cleanup()
    {
        // Taken down in the reverse of init(): the controller was given the API, and the API the
        // rig's client, so each goes before what it was built on.
        m_stock.reset();
        m_api.reset();
        m_rig.reset();
    }

    // Each item with a recipe: the meals its sizes allow and the material that limits them, the
    // days its materials last at the week's use; each material's use, days and verdict.
    void theSeededStockGivesMealsAndCoverage()
    {
        const Estimate& estimate = *m_stock->estimate();
        QCOMPARE(estimate.salesDays, 7);
        const EstimateItem* pizza = item("Pizza Margherita");
        QVERIFY(pizza);
        // 4200 g of mozzarella at 120 g a pizza; the large size's extra flour still leaves more.
        QCOMPARE(pizza->servings, 35);
        QCOMPARE(pizza->limitingName, QStringLiteral("Mozzarella"));
        QCOMPARE(pizza->sizes.size(), 3);
        for (const EstimateSize& size : pizza->sizes)
            QCOMPARE(size.servings, 35);
        QVERIFY(pizza->daysLeft);
        const EstimateItem* chorba = item("Chorba frik");
        QVERIFY(chorba);
        QCOMPARE(chorba->servings, 45);
        QCOMPARE(chorba->limitingName, QStringLiteral("Frik"));
        // Not in the estimate at all, which is different from being listed with 0 servings.
        QVERIFY(!item("Pizza quatre fromages"));

        int lasting = 0;
        for (const EstimateMaterial& material : estimate.materials) {
            // A material without a days figure has nothing to check here. Counting the others
            // keeps the loop from passing with nothing examined: the test wants at least 11.
            if (!material.daysLeft)
                continue;
            ++lasting;
            QVERIFY(material.avgDailyUse > 0);
            // Both figures come rounded to two decimals.
            const double slack = 0.005 * (*material.daysLeft + material.avgDailyUse) + 0.01;
            // Days times daily use must give back the stock on hand. Each factor may be off by
            // 0.005, so the product may be off by about 0.005 times their sum; the extra 0.01
            // covers the tiny product of both errors. For 20 days at 5 a day the slack is 0.005 *
            // 25 + 0.01 = 0.135.
            QVERIFY2(std::abs(*material.daysLeft * material.avgDailyUse - double(material.onHand)) <= slack,
                     qPrintable(material.name));
        }
        QVERIFY(lasting > 10);
        // Listed shortest-lasting first.
        QVERIFY(estimate.materials.first().daysLeft);
        const EstimateMaterial* oil = covered("Huile d'olive");
        QVERIFY(oil);
        QCOMPARE(oil->status, QStringLiteral("OUT"));
        QVERIFY(oil->needsOrder);
        QCOMPARE(covered("Sel")->needsOrder, false);
    }

    // The plan: by preferred supplier, those without one last; whole purchase units enough for the
    // lead and cover days; the estimate asks to order exactly what the plan lists.
    void thePlanOrdersWhatTheEstimateFlags()
    {
        const ReorderPlan seeded = plan();
        QCOMPARE(seeded.coverDays, 3);
        QCOMPARE(seeded.leadDays, 1);
        // Two groups at least, so there is a group beside the last one, which must be the one
        // without a supplier.
        QVERIFY(seeded.groups.size() >= 2);
        QVERIFY(!seeded.groups.last().supplierName);
        QSet<QString> listed;
        for (const ReorderGroup& group : seeded.groups) {
            QVERIFY(!group.lines.isEmpty());
            for (const ReorderLine& line : group.lines) {
                listed.insert(line.materialId);
                const StockMaterial& stocked = material(line.name);
                QCOMPARE(line.onHand, stocked.onHand);
                QVERIFY(line.suggestedUnits > 0);
                // With a purchase unit the quantity has to be whole units: 2 units of factor 2500
                // make 5000 in the base unit.
                if (!line.purchaseUnit.isEmpty())
                    QCOMPARE(line.suggestedQtyBase, line.suggestedUnits * stocked.purchaseFactor);
                // Strictly more: an order that only brings the stock up to its minimum would not
                // pass.
                QVERIFY(line.suggestedQtyBase + line.onHand > stocked.minQty);
            }
        }
        QSet<QString> flagged;
        for (const EstimateMaterial& material : m_stock->estimate()->materials) {
            if (material.needsOrder)
                flagged.insert(material.id);
        }
        // Equal sets catch both mistakes, a material flagged but not listed and one listed but not
        // flagged.
        QCOMPARE(listed, flagged);

        QString supplier;
        const ReorderLine* oil = lineOf(seeded, "Huile d'olive", &supplier);
        QVERIFY(oil);
        QCOMPARE(oil->reason, QStringLiteral("OUT"));
        QCOMPARE(supplier, QStringLiteral("Marché de gros Eucalyptus"));
        // Almonds sit in the group without a supplier, so lineOf() replaces the name left from the
        // oil with an empty string.
        const ReorderLine* almonds = lineOf(seeded, "Amandes", &supplier);
        QVERIFY(almonds);
        QCOMPARE(almonds->reason, QStringLiteral("BELOW_MIN"));
        QCOMPARE(supplier, QString());
        QCOMPARE(seeded.groups.last().unknownCost, 0);
    }

    // Mozzarella wasted to the last gram: no pizza left, and the dairy's order has it, by the block.
    void theEstimateAndThePlanFollowTheStock()
    {
        // A copy, because the amounts from before the waste are needed again when the new order is
        // checked.
        const StockMaterial mozzarella = material("Mozzarella");
        QVERIFY(resultOf(m_stock->waste(mozzarella.id, mozzarella.onHand, "DAMAGED", std::nullopt)));
        resultOf(m_stock->loadEstimate());
        const EstimateItem* pizza = item("Pizza Margherita");
        QCOMPARE(pizza->servings, 0);
        QCOMPARE(pizza->status, QStringLiteral("OUT"));
        QCOMPARE(pizza->enoughToday, false);
        QCOMPARE(covered("Mozzarella")->status, QStringLiteral("OUT"));
        QVERIFY(covered("Mozzarella")->needsOrder);

        const ReorderPlan after = plan();
        QString supplier;
        const ReorderLine* line = lineOf(after, "Mozzarella", &supplier);
        QVERIFY(line);
        QCOMPARE(supplier, QStringLiteral("Laiterie Soummam"));
        QCOMPARE(line->reason, QStringLiteral("OUT"));
        QCOMPARE(line->purchaseUnit, QStringLiteral("bloc 2,5 kg"));
        QCOMPARE(line->suggestedQtyBase, line->suggestedUnits * 2500);
        // Nothing is left on hand, so the order alone has to reach the minimum.
        QVERIFY(line->suggestedQtyBase >= mozzarella.minQty);

        // A longer wait and cover ask for as much or more of everything.
        QVERIFY(resultOf(m_stock->saveSettings(false, "AVG", 10, 3)));
        const ReorderPlan longer = plan();
        QCOMPARE(longer.coverDays, 10);
        QCOMPARE(longer.leadDays, 3);
        // Walks the shorter plan and looks each line up in the longer one: a material that
        // vanished fails like one whose quantity shrank. Lines that are new in the longer plan are
        // not compared.
        for (const ReorderGroup& group : after.groups) {
            for (const ReorderLine& before : group.lines) {
                const ReorderLine* now = lineOf(longer, before.name);
                QVERIFY2(now && now->suggestedQtyBase >= before.suggestedQtyBase, qPrintable(before.name));
            }
        }
    }

    // A material without a price is counted, not priced.
    void aMaterialWithoutAPriceIsCounted()
    {
        // Taken before the new material exists. The last group is the one without a supplier,
        // where a material created without one ends up.
        const qint64 before = plan().groups.last().totalMinor;
        QVERIFY(resultOf(m_stock->createMaterial(
            {{"kind", "RAW"}, {"name", "Safran"}, {"unit", "g"}, {"minQty", 5}, {"openingQty", 0}})));
        const ReorderPlan after = plan();
        // The count goes from the seeded 0 to 1 while the group's total stays the same, so the
        // missing price is not silently taken for a cost.
        QCOMPARE(after.groups.last().unknownCost, 1);
        QCOMPARE(after.groups.last().totalMinor, before);
        QString supplier;
        const ReorderLine* saffron = lineOf(after, "Safran", &supplier);
        QVERIFY(saffron);
        // No purchase unit was given, so one suggested unit is one gram and both figures agree.
        QCOMPARE(saffron->suggestedQtyBase, saffron->suggestedUnits);
        QVERIFY(saffron->suggestedQtyBase >= 5);
    }

    // Kitchen staff read the estimate; only owners and managers get the plan.
    void theKitchenReadsTheEstimateButNotThePlan()
    {
        QVERIFY(m_rig->signIn(QStringLiteral("+213770100400")));
        // A new controller, since the one from init() already holds an estimate loaded under the
        // first sign-in and would prove nothing about this account.
        StockController kitchen(*m_api, kRestaurant, 1h);
        resultOf(kitchen.loadEstimate());
        QVERIFY(kitchen.estimate());
        QCOMPARE(kitchen.error(), StockError::none);
        // The refusal comes back as an empty result with the reason in error(), not as an
        // exception, which resultOf() would have thrown again.
        QVERIFY(!resultOf(kitchen.loadReorder()));
        QCOMPARE(kitchen.error(), StockError::forbidden);
    }
};

QTEST_GUILESS_MAIN(StandinEstimateTest)
#include "standin_estimate_test.moc"
