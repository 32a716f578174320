/*
 * Drives TableOrderController without any screen: loading the menu and tables, choosing a table,
 * building lines, filtering the menu and sending the order. OrderRig serves answers from its own
 * fields, so a test changes a field and the next request sees it. Its page() returns a controller
 * whose load has ended, and its send() waits for the outcome and returns the posted body. Much of
 * the checking is about retries: a failed send keeps the order and its operation key, and later
 * edits decide whether the next send repeats that key.
 */
#include "tests/restaurant/counter/counter_rig.h"
#include "tests/restaurant/menu/menu_fixtures.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/state/table_order_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Full paths for "r1", matched against recorded requests; the rig registers its routes with {org}
// in that place.
const QString kMenu = QStringLiteral("/organizations/r1/table-orders/menu");
const QString kTables = QStringLiteral("/organizations/r1/table-orders/tables");
const QString kPlace = QStringLiteral("/organizations/r1/table-orders");

// The platform's table menu and tables of the restaurant "r1", and what it answers a waiter's order.
struct OrderRig : PlatformRig
{
    TableOrdersApi api{client};
    // Moves only when a test advances it, so time between two sends is under the test's control.
    ManualClock clock;
    // Five items, of which "off" is inactive and "later" is not available now, so three may be
    // ordered. The tests refer to items by their place here, such as 0 for tea and 1 for couscous.
    QJsonArray menu{menuItemJson("tea", "drinks", "شاي"), menuItemJson("couscous", "mains", "كسكس"),
                    menuItemJson("off", "mains", "off", {{"active", false}}),
                    menuItemJson("later", "drinks", "later", {{"availableNow", false}}),
                    menuItemJson("juice", "drinks", "عصير")};
    // The second label is a JSON number, which must still be read as the text "12". The first
    // table leaves out its seats, which must not fail the load.
    QJsonArray tables{QJsonObject{{"label", "1"}, {"hasOpenTab", false}},
                      QJsonObject{{"label", 12}, {"hasOpenTab", true}, {"seats", 4}}};
    // Read when the POST arrives, so it can be replaced between two sends of the same controller.
    FakeResponse placeAnswer = FakeResponse::json(
        QJsonObject{{"orderId", "o9"}, {"number", 41}, {"tableLabel", "12"}, {"joined", true}, {"round", 2}});

    OrderRig() : PlatformRig(fastCounterTiming())
    {
        signIn();
        // The handler captures the rig and reads the field on each request, so a menu replaced
        // before page() is the one that loads.
        server.on("GET", "/organizations/{org}/table-orders/menu",
                  [this](const RecordedRequest&) { return FakeResponse::json(menu); });
        server.on("GET", "/organizations/{org}/table-orders/tables",
                  [this](const RecordedRequest&) { return FakeResponse::json(tables); });
        server.on("POST", "/organizations/{org}/table-orders", [this](const RecordedRequest&) { return placeAnswer; });
        server.on("GET", "/item-types",
                  FakeResponse::json(QJsonArray{QJsonObject{{"id", "t-tea"}, {"name", "شاي"}, {"icon", "coffee"}}}));
    }

    // Returns once loading has ended, whether it succeeded or failed, so a test that cares checks
    // loadFailed itself. A missing preset means that no table is chosen yet.
    std::unique_ptr<TableOrderController> page(std::optional<QString> preset = std::nullopt)
    {
        auto controller = std::make_unique<TableOrderController>(api, "r1", preset, clock);
        controller->load();
        // The QTest checks return from a void function, which this is not, so a load that hangs
        // ends the run through qFatal.
        if (!QTest::qWaitFor([&] { return !controller->loading(); }, 10000))
            qFatal("the table order did not load");
        return controller;
    }

    // Takes its index into the raw menu, not into the controller's filtered items: index 2 would
    // give the inactive item. The first size is chosen, so equal calls make equal lines.
    CartLine line(int item, int quantity = 1, const QString& note = {}) const
    {
        CartLine made;
        made.item = MenuItem::fromJson(menu.at(item).toObject());
        made.size = made.item.sizes.first();
        made.quantity = quantity;
        made.note = note;
        return made;
    }

    // Sends and waits until the send ended; the posted body.
    QJsonObject send(TableOrderController& controller)
    {
        // A send can end in two ways. After success the controller stays in its sending state and
        // only the signal tells; after failure there is no signal and sending() turns false.
        // Waiting for either covers both.
        bool placed = false;
        const auto connection =
            QObject::connect(&controller, &TableOrderController::placed, [&placed] { placed = true; });
        controller.send();
        const bool ended = QTest::qWaitFor([&] { return placed || !controller.sending(); }, 10000);
        // The handler holds a reference to a local variable, so it must be gone before this
        // function returns and the controller is sent again.
        QObject::disconnect(connection);
        if (!ended)
            qFatal("the table order send did not end");
        // The latest POST, which matters when a test sends twice; at least one must have been
        // recorded.
        return server.requests("POST", kPlace).last().object();
    }

    int count(const QByteArray& method, const QString& path) const { return server.count(method, path); }
};

QStringList idsOf(const QList<MenuItem>& items)
{
    QStringList ids;
    for (const MenuItem& item : items)
        ids << item.id;
    return ids;
}

} // namespace

class TableOrderControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheMenuThenTheTablesKeepingWhatMayBeOrdered()
    {
        OrderRig rig;
        auto order = rig.page(QStringLiteral("7"));
        QVERIFY(!order->loadFailed());
        // Copied as soon as the load ended. The catalogue request may or may not be in the copy
        // already, so it is filtered out before the order of the other two is checked.
        QList<RecordedRequest> asked = rig.server.requests();
        // The item types' catalogue, for the items' pictures, comes alongside, once.
        QTRY_COMPARE(order->itemTypes().size(), 1);
        QCOMPARE(rig.count("GET", "/item-types"), 1);
        asked.removeIf([](const RecordedRequest& request) { return request.path == u"/item-types"; });
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).path, kMenu);
        QCOMPARE(asked.at(1).path, kTables);
        // "off" and "later" are dropped and the rest keep the platform's order.
        QCOMPARE(idsOf(order->items()), (QStringList{"tea", "couscous", "juice"}));
        QCOMPARE(order->categories(), (QStringList{"drinks", "mains"}));
        QCOMPARE(order->choices().size(), 2);
        QCOMPARE(order->choices().at(1).label, QStringLiteral("12"));
        // A preset table that is not among the choices is still the table.
        QCOMPARE(order->label(), QStringLiteral("7"));
    }

    void failedOrMisshapenLoadsAskForARetry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("menu refused") << kMenu << FakeResponse::error(403, "FORBIDDEN");
        // The menu has already arrived in this row, yet the items must be empty as well: a load
        // counts only when both parts are good.
        QTest::newRow("tables fail after the menu came") << kTables << FakeResponse::error(500, "BOOM");
        // Well-formed JSON of the wrong shape is a failed load, not an empty menu. The same goes
        // for the next row, where the seats are text instead of a number.
        QTest::newRow("menu not a list") << kMenu << FakeResponse::json(QJsonObject{{"items", QJsonArray{}}});
        QTest::newRow("table label of the wrong type")
            << kTables << FakeResponse::json(QJsonArray{QJsonObject{{"label", "1"}, {"seats", "four"}}});
    }

    void failedOrMisshapenLoadsAskForARetry()
    {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        OrderRig rig;
        // Turns the full path into the route pattern, so this answer takes the place of the rig's
        // own handler for that route.
        rig.server.on("GET", path.replace("/r1/", "/{org}/"), answer);
        auto order = rig.page();
        QVERIFY(order->loadFailed());
        QVERIFY(order->items().isEmpty());
        QVERIFY(order->choices().isEmpty());

        // Retry, the platform answering again.
        rig.server.on("GET", "/organizations/{org}/table-orders/menu", FakeResponse::json(rig.menu));
        rig.server.on("GET", "/organizations/{org}/table-orders/tables", FakeResponse::json(rig.tables));
        // The same controller loads again; loading() is true right after the call, before any
        // answer is in.
        order->load();
        QVERIFY(order->loading());
        QTRY_VERIFY(!order->loading());
        QVERIFY(!order->loadFailed());
        // Three of the five menu items may be ordered.
        QCOMPARE(order->items().size(), 3);
    }

    void sameDishesAddUpWithinTheLimit()
    {
        OrderRig rig;
        auto order = rig.page();
        order->add(rig.line(0, 60, "no sugar"));
        // Same dish, size and note, so it joins the first line: 60 + 50 would be 110, but the
        // quantity stops at 99.
        order->add(rig.line(0, 50, "no sugar"));
        // Another note makes another line of the same dish, because the kitchen has to prepare it
        // differently. Four adds therefore give three lines.
        order->add(rig.line(0, 1, "sugar"));
        order->add(rig.line(1, 2));
        QCOMPARE(order->lines().size(), 3);
        QCOMPARE(order->lines().at(0).quantity, 99);
        QCOMPARE(order->lines().at(1).note, QStringLiteral("sugar"));
        QCOMPARE(order->lines().at(2).quantity, 2);
    }

    void tableChipsAndTypedNumber()
    {
        OrderRig rig;
        auto order = rig.page(QStringLiteral("1"));
        order->add(rig.line(0));
        // Ready needs both a line and a table, and the preset "1" supplies the table.
        QVERIFY(order->ready());
        order->toggleTable("1"); // the chosen chip again: none chosen, nothing typed
        QVERIFY(!order->chosenTable());
        QVERIFY(!order->ready());
        // Spaces alone are no table number.
        order->setTableNumber("   ");
        QVERIFY(!order->ready());
        order->setTableNumber(" 14 ");
        QCOMPARE(order->label(), QStringLiteral("14"));
        // A chip and a typed number exclude each other: choosing the chip clears the typed 14, and
        // typing 3 below clears the chip. One label is left at any time.
        order->toggleTable("12");
        QCOMPARE(order->tableNumber(), QString());
        QCOMPARE(order->label(), QStringLiteral("12"));
        order->setTableNumber("3");
        QVERIFY(!order->chosenTable());
        QCOMPARE(order->label(), QStringLiteral("3"));
    }

    void searchAndCategoryTogether()
    {
        OrderRig rig;
        // Replaced before page() so that the load picks it up. The second item has "tea" in its
        // name but not in its id, which shows that names are searched.
        rig.menu = QJsonArray{menuItemJson("tea", "drinks", "mint tea"), menuItemJson("t2", "mains", "tea cake"),
                              menuItemJson("juice", "drinks", "juice")};
        auto order = rig.page();
        // The search ignores case and outer spaces, so this finds "mint tea" and "tea cake".
        order->setSearch("  TEA ");
        QCOMPARE(idsOf(order->visible(u"ar")), (QStringList{"tea", "t2"}));
        // Both filters must hold: "tea cake" is among the mains and drops out.
        order->setCategory(QStringLiteral("drinks"));
        QCOMPARE(idsOf(order->visible(u"ar")), (QStringList{"tea"}));
        // A blank search filters nothing, while the category stays in force and leaves the two
        // drinks.
        order->setSearch("   ");
        QCOMPARE(idsOf(order->visible(u"ar")), (QStringList{"tea", "juice"}));
        // The French names ("mint tea fr") are searched in French.
        order->setSearch("fr");
        // The drinks category is still set, so two of the three items match.
        QCOMPARE(idsOf(order->visible(u"fr")).size(), 2);
        QCOMPARE(idsOf(order->visible(u"ar")).size(), 0);
    }

    void sendsTheOrderBody()
    {
        OrderRig rig;
        // The spaces around the preset must be gone from the posted label.
        auto order = rig.page(QStringLiteral("  12 "));
        std::optional<TableOrderResult> placed;
        // Connected before the send, so the result cannot be missed.
        connect(order.get(), &TableOrderController::placed, this,
                [&](const TableOrderResult& result) { placed = result; });
        order->add(rig.line(0, 2, " hot "));
        order->add(rig.line(1));
        order->setNote("  by the window ");
        const QJsonObject body = rig.send(*order);
        QTRY_VERIFY(placed);
        // QJsonObject returns its keys sorted, so the list is in alphabetical order, not in the
        // order they were written.
        QCOMPARE(body.keys(), (QStringList{"lines", "note", "opKey", "tableLabel"}));
        QCOMPARE(body.value("tableLabel").toString(), QStringLiteral("12"));
        QCOMPARE(body.value("note").toString(), QStringLiteral("by the window"));
        QVERIFY(QRegularExpression("^op-[0-9a-z]+-[0-9a-z]+$").match(body.value("opKey").toString()).hasMatch());
        const QJsonArray lines = body.value("lines").toArray();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).toObject().value("note").toString(), QStringLiteral("hot"));
        QCOMPARE(lines.at(0).toObject().value("quantity").toInt(), 2);
        // An empty note is left out of the line rather than sent as empty text.
        QVERIFY(!lines.at(1).toObject().contains("note"));
        // The fields are order id, round, number, table and joined, taken from the platform's
        // answer.
        QCOMPARE(*placed, (TableOrderResult{"o9", 2, 41, "12", true}));
        // The page closes with the result: it stays sending.
        QVERIFY(order->sending());
        QVERIFY(!order->ready());

        // Without a note the body has none.
        auto plain = rig.page(QStringLiteral("1"));
        plain->add(rig.line(0));
        plain->setNote("   ");
        QVERIFY(!rig.send(*plain).contains("note"));
    }

    // Between two sends (the first answered 503), a change or none: whether the second send
    // repeats the first one's key.
    void operationKeyAcrossAFailedSend_data()
    {
        // Changing the lines or the table makes a different order and needs a new key. The search
        // is not part of the order. The note is posted with it, yet a changed note still keeps the
        // key.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("sameKey");
        QTest::newRow("nothing") << "nothing" << true;
        QTest::newRow("order note") << "note" << true;
        QTest::newRow("search") << "search" << true;
        QTest::newRow("line added") << "add" << false;
        QTest::newRow("line removed and added again") << "remove" << false;
        QTest::newRow("other table chip") << "chip" << false;
        QTest::newRow("typed table number") << "number" << false;
    }

    void operationKeyAcrossAFailedSend()
    {
        QFETCH(QString, change);
        QFETCH(bool, sameKey);
        OrderRig rig;
        auto order = rig.page(QStringLiteral("1"));
        order->add(rig.line(0));
        // With a 503 the sender cannot tell whether the order was taken, which is why an unchanged
        // retry repeats its key.
        rig.placeAnswer = FakeResponse::error(503, "UNAVAILABLE");
        const QString first = rig.send(*order).value("opKey").toString();
        QTRY_COMPARE(order->errorKey(), std::optional<QString>("to_failed"));
        // The key outlives the failure, and the order is ready to be sent again as it stands.
        QCOMPARE(order->opKey(), std::optional<QString>(first));
        QVERIFY(order->ready());

        // Time passes between the sends, so a kept key must not depend on the moment of sending.
        rig.clock.advanceMs(1000);
        if (change == "note")
            order->setNote("later");
        else if (change == "search")
            order->setSearch("tea");
        else if (change == "add")
            order->add(rig.line(1));
        else if (change == "remove") {
            // The lines end up the same as before, but the key still changes: it follows the
            // edits, not a comparison of the contents.
            order->removeAt(0);
            order->add(rig.line(0));
        } else if (change == "chip")
            order->toggleTable("12");
        else if (change == "number")
            order->setTableNumber("8");
        const QString second = rig.send(*order).value("opKey").toString();
        QCOMPARE(second == first, sameKey);
    }

    void failedSendsSayWhy_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("key");
        // The connection breaks off before a full answer, which has its own message, apart from
        // refusals by the platform.
        QTest::newRow("no answer") << FakeResponse::closeMidway() << "err_network";
        QTest::newRow("forbidden") << FakeResponse::error(403, "FORBIDDEN") << "to_forbidden";
        // Two rows answer 409, so the status alone does not choose the message: ITEM_UNAVAILABLE
        // has its own, and the other code falls back to the general one.
        QTest::newRow("item unavailable") << FakeResponse::error(409, "ITEM_UNAVAILABLE") << "to_unavailable";
        QTest::newRow("table busy") << FakeResponse::error(409, "TABLE_HAS_OPEN_TAB") << "to_failed";
        QTest::newRow("server error") << FakeResponse::error(500, "BOOM") << "to_failed";
        // The answer is not an error, but without a number there is nothing to confirm, so it
        // counts as a failed send.
        QTest::newRow("answer without a number")
            << FakeResponse::json(QJsonObject{{"orderId", "o1"}, {"tableLabel", "1"}}) << "to_failed";
    }

    void failedSendsSayWhy()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, key);
        OrderRig rig;
        rig.placeAnswer = answer;
        auto order = rig.page(QStringLiteral("1"));
        bool placed = false;
        connect(order.get(), &TableOrderController::placed, this, [&] { placed = true; });
        order->add(rig.line(0));
        order->setNote("note");
        // The posted body is of no interest here; the call is used for its waiting.
        rig.send(*order);
        QTRY_VERIFY(order->errorKey());
        QCOMPARE(*order->errorKey(), key);
        QVERIFY(!order->sending());
        // Everything needed for another try is kept: the key, the line and the note. The placed
        // signal must not have come, since it would announce an order that failed.
        QVERIFY(order->opKey());
        QCOMPARE(order->lines().size(), 1);
        QCOMPARE(order->note(), QStringLiteral("note"));
        QVERIFY(!placed);
    }
};

// The controller needs no widgets, so the tests run on a plain core application without a display.
QTEST_GUILESS_MAIN(TableOrderControllerTest)
#include "table_order_controller_test.moc"
