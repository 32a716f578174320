// The stand-in's materials stock must answer the real stock controller the way the platform does:
// its catalogue and history, the changes that move quantities and write the log, the barcode
// lookup, the move of the old stock, and the rights of each role.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_materials.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Most tests drive a StockController against a signed-in StandinRig and compare its list, movement
// log, counts and settings after each change. The controller reports a refused change as false
// with an error kind, while a direct call on the API ends in an exception that carries the
// platform's code. Changes show in the controller's list without a refresh by the test, so
// pointers into that list must not be kept across one. The test of the roles builds a small server
// of its own, where it can choose the user's role.
const QString kStockRestaurant = QStringLiteral("org_dar_el_bahdja");

// Waits for the task, throws its error again in the caller and otherwise returns a copy of its
// value. A refusal that the controller handles itself comes back as an ordinary false, not as an
// exception.
template <class T> T materialOutcome(QCoro::Task<T> task)
{
    auto outcome = start(std::move(task));
    [&] { VM_AWAIT(outcome); }();
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    // Tasks without a result skip this, so the same helper serves them too.
    if constexpr (!std::is_void_v<T>)
        return *outcome->value;
}

// Returns a pointer into the controller's own list, or nullptr when no material has exactly this
// name. Use it before the next change or refresh, or copy the material, since the list may be
// replaced. The list must be loaded.
const StockMaterial* named(const StockController& stock, const QString& name)
{
    for (const StockMaterial& material : stock.list()->items) {
        if (material.name == name)
            return &material;
    }
    return nullptr;
}

} // namespace

class StandinMaterialsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    std::unique_ptr<StockApi> m_api;
    std::unique_ptr<StockController> m_stock;

    void reload() { materialOutcome(m_stock->refresh()); }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        QVERIFY(m_rig->signIn());
        m_api = std::make_unique<StockApi>(m_rig->client);
        m_stock = std::make_unique<StockController>(*m_api, kStockRestaurant, 1h);
        reload();
        // The tests dereference the list and the results of named() at once, so a failed load has
        // to stop them here.
        QVERIFY(m_stock->list());
    }

    void cleanup()
    {
        // Taken down in the reverse order of init, as the controller was built on the API and the
        // API on the rig's client.
        m_stock.reset();
        m_api.reset();
        m_rig.reset();
    }

    void servesACatalogueWithItsHistory()
    {
        const StockMaterialList& list = *m_stock->list();
        QVERIFY(list.items.size() >= 40);
        QVERIFY(list.canManage && list.canOps && list.canCost);
        QVERIFY(list.low > 0);
        QVERIFY(list.out > 0);
        // This sum holds only if low and out are counted apart: a material that has run out is not
        // also low.
        QCOMPARE(m_stock->overview().alerts.size(), list.low + list.out);
        for (StockKind kind : kStockKinds) {
            QVERIFY(std::any_of(list.items.cbegin(), list.items.cend(),
                                [kind](const StockMaterial& m) { return m.kind == kind; }));
        }
        const StockMaterial* flour = named(*m_stock, "Farine T55");
        QCOMPARE(flour->unit, QStringLiteral("g"));
        // Stock is kept in grams and bought by the bag, so one purchase unit is 25000 g.
        QCOMPARE(flour->purchaseFactor, qint64(25000));
        QVERIFY(flour->barcode && flour->barcode->startsWith("613"));
        // 180000 minor units over 25000 g is 7.2 per gram, kept in millionths so that the fraction
        // is not lost.
        QCOMPARE(flour->unitCostMicro, qint64(7200000)); // 1800 DA the 25 kg bag
        QCOMPARE(named(*m_stock, "Riz")->level, StockLevel::low);
        QCOMPARE(named(*m_stock, "Merguez")->level, StockLevel::out);

        const QList<Movement> log = materialOutcome(m_stock->loadMovements(flour->id));
        QVERIFY(log.size() > 20);
        // The log runs from the newest movement to the oldest, so its first line must leave
        // exactly the quantity now on hand.
        QCOMPARE(log.first().qtyAfter, flour->onHand);
        QCOMPARE(log.last().kind, QStringLiteral("OPENING"));
        QVERIFY(*log.first().at > *log.last().at);
    }

    // The free plan locks the stock, as it locks the stock per item.
    void theFreePlanLocksTheStock()
    {
        // Asks the API directly, for another restaurant than the controller's, because the test
        // needs the error code and not just the controller's error kind.
        auto refused = start(m_api->materials(QStringLiteral("org_saveurs_oran")));
        VM_AWAIT(refused);
        QCOMPARE(refused->errorAs<ApiException>()->code(), QStringLiteral("PLAN_FEATURE_LOCKED"));
    }

    void findsMaterialsByBarcode()
    {
        const StockMaterial* flour = named(*m_stock, "Farine T55");
        QCOMPARE(materialOutcome(m_api->materialByBarcode(kStockRestaurant, *flour->barcode))->id, flour->id);
        // An unknown code is an empty answer and not an error, which materialOutcome would throw.
        // The slash and the space check that such a code gets through the request.
        QCOMPARE(materialOutcome(m_api->materialByBarcode(kStockRestaurant, "a/b c")), std::nullopt);
    }

    void createsEditsAndHidesMaterials()
    {
        const QJsonObject fields{{"kind", "RAW"},
                                 {"name", "Safran"},
                                 {"unit", "g"},
                                 {"purchaseUnit", "boîte"},
                                 {"purchaseFactor", 10},
                                 {"minQty", 5},
                                 {"openingQty", 30},
                                 {"openingPriceMinor", 150000},
                                 {"barcode", "6130000000017"},
                                 {"supplierId", QJsonValue()}};
        QVERIFY(materialOutcome(m_stock->createMaterial(fields)));
        const StockMaterial* saffron = named(*m_stock, "Safran");
        QVERIFY(saffron);
        QCOMPARE(saffron->onHand, qint64(30));
        // The opening price is for one purchase unit of 10 g: 150000 / 10 is 15000 minor units per
        // gram, or 15000000000 in millionths. The opening quantity of 30 plays no part in it.
        QCOMPARE(saffron->unitCostMicro, qint64(15000000000));
        // Copied because the later changes may replace the list that saffron points into, while
        // the id stays the same through the renaming.
        const QString id = saffron->id;
        QCOMPARE(materialOutcome(m_stock->loadMovements(id)).first().kind, QStringLiteral("OPENING"));

        // The same name again, or a consumable weighed in grams, is refused.
        QVERIFY(!materialOutcome(m_stock->createMaterial(fields)));
        QCOMPARE(m_stock->error(), StockError::invalid);
        QJsonObject grams = fields;
        grams.insert("name", "Sacs");
        grams.insert("kind", "CONSUMABLE");
        // With another name and no barcode, the copy no longer clashes with the saffron, which
        // leaves the kind and its unit as the reason for the refusal.
        grams.insert("barcode", QJsonValue());
        QVERIFY(!materialOutcome(m_stock->createMaterial(grams)));

        // An update carries only the fields to change.
        QVERIFY(materialOutcome(m_stock->updateMaterial(id, {{"name", "Safran pur"}, {"minQty", 10}})));
        QCOMPARE(named(*m_stock, "Safran pur")->minQty, qint64(10));
        QVERIFY(materialOutcome(m_stock->updateMaterial(id, {{"active", false}})));
        // A material made inactive leaves the list, and the lookup by barcode no longer finds it
        // either.
        QVERIFY(!named(*m_stock, "Safran pur"));
        QCOMPARE(materialOutcome(m_api->materialByBarcode(kStockRestaurant, "6130000000017")), std::nullopt);
    }

    void wasteAndCountsMoveQuantitiesAndAreLogged()
    {
        // A copy, not a pointer: the quantity from before the waste is needed after the list has
        // changed.
        const StockMaterial flour = *named(*m_stock, "Farine T55");
        QVERIFY(materialOutcome(m_stock->waste(flour.id, 500, "SPILLED", QStringLiteral("Sac percé"))));
        QCOMPARE(named(*m_stock, "Farine T55")->onHand, flour.onHand - 500);
        const Movement wasted = materialOutcome(m_stock->loadMovements(flour.id)).first();
        QCOMPARE(wasted.kind, QStringLiteral("WASTE"));
        // The amount is given as a positive number and logged as a negative delta.
        QCOMPARE(wasted.delta, qint64(-500));
        QCOMPARE(wasted.reason, QStringLiteral("SPILLED"));
        QCOMPARE(wasted.note, QStringLiteral("Sac percé"));
        // No more than is left.
        QVERIFY(!materialOutcome(m_stock->waste(flour.id, flour.onHand, "EXPIRED", std::nullopt)));
        QCOMPARE(m_stock->error(), StockError::invalid);

        const StockMaterial rice = *named(*m_stock, "Riz");
        // A count sets the quantity outright instead of adding to it. The rice is counted at what
        // it already has, so the stocktake has two lines but only one changed.
        QVERIFY(materialOutcome(m_stock->count({{flour.id, 20000}, {rice.id, rice.onHand}}, std::nullopt)));
        QCOMPARE(named(*m_stock, "Farine T55")->onHand, qint64(20000));
        QCOMPARE(materialOutcome(m_stock->loadMovements(flour.id)).first().kind, QStringLiteral("COUNT"));
        QCOMPARE(m_stock->counts().first().lines, qint64(2));
        QCOMPARE(m_stock->counts().first().changed, qint64(1));
        QCOMPARE(m_stock->counts().first().note, std::nullopt);
    }

    void keepsTheSettings()
    {
        QVERIFY(materialOutcome(m_stock->saveSettings(true, "LAST", 5, 2)));
        QCOMPARE(m_stock->settings(), (StockSettings{true, "LAST", 5, 2}));
        // The refused method must leave the saved settings as they were, which the next check
        // reads from the controller.
        QVERIFY(!materialOutcome(m_stock->saveSettings(true, "FIFO", 5, 2)));
        QCOMPARE(m_stock->settings().costMethod, QStringLiteral("LAST"));
    }

    // The old stock per menu item is listed until it is moved, then is materials.
    void movesTheOldStock()
    {
        materialOutcome(m_stock->loadLegacy());
        // Read before the move, which empties the pending list; the number moved must equal it.
        const qsizetype pending = m_stock->legacy().pending.size();
        QVERIFY(pending > 0);
        const std::optional<LegacyMigrated> moved = materialOutcome(m_stock->migrateLegacy());
        QCOMPARE(moved->count, qint64(pending));
        QVERIFY(moved->keptSoldOutCount >= 1);
        QVERIFY(!m_stock->legacy().hasPending());
        const StockMaterial* couscous = named(*m_stock, QString::fromUtf8("Couscous à la viande"));
        QVERIFY(couscous);
        // A dish from the old stock per item becomes a resold material and brings its quantity and
        // its minimum along.
        QCOMPARE(couscous->kind, StockKind::resold);
        QCOMPARE(couscous->onHand, qint64(24));
        QCOMPARE(couscous->minQty, qint64(5));
    }

    // Owners and managers may do everything; kitchen staff and cashiers run the operations and see
    // no costs; anyone else is refused.
    void rightsFollowTheRole_data()
    {
        // The manage column also stands for seeing costs, as the two rights go together in each of
        // these roles. The ops column is separate, because the kitchen and the cashier have it
        // without manage.
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("manage");
        QTest::addColumn<bool>("ops");
        QTest::newRow("owner") << "OWNER" << true << true;
        QTest::newRow("manager") << "MANAGER" << true << true;
        QTest::newRow("kitchen") << "KITCHEN" << false << true;
        QTest::newRow("cashier") << "CASHIER" << false << true;
        QTest::newRow("waiter") << "WAITER" << false << false;
    }

    void rightsFollowTheRole()
    {
        QFETCH(QString, role);
        QFETCH(bool, manage);
        QFETCH(bool, ops);
        // Shadows the fixture's rig in purpose: this server has only the materials installed, with
        // callbacks that the test controls. The fixture's own rig is still built for each row, as
        // init runs every time.
        PlatformRig rig(ApiClient::Timing{5s, 5s, {10ms, 10ms}});
        rig.signIn();
        standin::StandinMaterials materials;
        // The callbacks decide who is asking: any authorization header makes the user u-1, and
        // that user has the row's role in the restaurant o and none elsewhere.
        materials.install(
            rig.server, [](const QByteArray& authorization) { return authorization.isEmpty() ? "" : "u-1"; },
            [role](const QString& user, const QString& org) { return user == "u-1" && org == "o" ? role : ""; },
            [](const QString&) { return QJsonArray{}; });
        materials.seed({"o"}, QDateTime::currentDateTimeUtc());
        StockApi api(rig.client);
        StockController stock(api, "o", 1h);
        materialOutcome(stock.refresh());
        // Without the operations right even reading is refused, so the waiter's row ends here and
        // the checks below can take ops as true.
        if (!ops) {
            QVERIFY(!stock.list());
            QCOMPARE(stock.error(), StockError::forbidden);
            return;
        }
        QCOMPARE(stock.list()->canManage, manage);
        QCOMPARE(stock.list()->canOps, true);
        QCOMPARE(stock.list()->canCost, manage);
        // The cost itself must be missing from the answer, not just flagged as hidden.
        QCOMPARE(stock.list()->items.first().unitCostMicro.has_value(), manage);
        const QString id = stock.list()->items.first().id;
        QVERIFY(materialOutcome(stock.waste(id, 1, "DAMAGED", std::nullopt)));
        // The same call succeeds or is refused with the role, while the waste above it is open to
        // each role that gets this far.
        QCOMPARE(materialOutcome(stock.updateMaterial(id, {{"minQty", 1}})), manage);
        // A stocktake's value is a cost too: the history shows it to those who see costs only.
        QVERIFY(materialOutcome(stock.count({{id, 0}}, std::nullopt)));
        QVERIFY(!stock.counts().isEmpty());
        for (const CountRow& row : stock.counts())
            QCOMPARE(row.diffValueMinor.has_value(), manage);
    }
};

QTEST_GUILESS_MAIN(StandinMaterialsTest)
#include "standin_materials_test.moc"
