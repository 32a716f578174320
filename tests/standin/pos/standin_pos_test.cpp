// The stand-in's counter through the program's own counter API: a day of sales with shifts and
// payments, the platform's refusals, manager approvals, held carts, and operations taken once
// per key even when the network drops answers.
#include "tests/support/async_test.h"
#include "tests/support/machine_zone.h"
#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/orders/data/orders_api.h"

#include <QJsonArray>
#include <QTimeZone>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

// Builds one cart line in the item's first size. Expected prices in the tests read
// sizes.first().priceMinor, so both must keep to the same size; the item must have at least one,
// because first() needs a non-empty list.
QJsonObject line(const MenuItem& item, int quantity, QJsonArray optionIds = {})
{
    return {{"itemId", item.id}, {"sizeId", item.sizes.first().id}, {"optionIds", optionIds}, {"quantity", quantity}};
}

} // namespace

// Declared ahead so that Attempt, a refused operation kept as a function of the test object, can
// name the class before its body.
class StandinPosTest;
using Attempt = std::function<QJsonObject(StandinPosTest&)>;
// QTest stores the cells of a data table by metatype, so the "attempt" column needs Attempt to
// have one.
Q_DECLARE_METATYPE(Attempt)

class StandinPosTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    // Built on the client of m_rig, so it is made after the rig and released before it.
    std::unique_ptr<PosApi> m_api;
    // The menu as init() read it. item() hands out references into this list, so it must not be
    // replaced while a test still holds one.
    QList<MenuItem> m_menu;
    // Not reset between tests: QTest runs all slots on one object, so the numbers go on rising
    // through the whole run.
    int m_keys = 0;

    // Gives op-test-1, op-test-2 and so on, a new key per call, so that two runs of the same body
    // count as two operations unless a test sets the key itself.
    QString key() { return QStringLiteral("op-test-%1").arg(++m_keys); }
    // Runs a counter operation: the answer, or the refusal's code and status.
    QJsonObject run(const QString& path, QJsonObject body)
    {
        // The check is for presence, not content: a body that brings its own key keeps it, even an
        // empty one. The test of repeated keys relies on both cases.
        if (!body.contains("opKey"))
            body.insert("opKey", key());
        // The body was taken by value, so the key added above stays out of the caller's object,
        // and a const body can be run again under a new key.
        const auto outcome = m_rig->outcome(m_api->run(kRestaurant, path, body));
        // A refusal becomes an ordinary object with "error" and "status", so a test can compare it
        // like an answer. A connection that was dropped comes through here too, with status 0.
        if (const auto refusal = outcome->errorAs<ApiException>())
            return {{"error", refusal->code()}, {"status", refusal->status()}};
        // An outcome with neither a value nor an ApiException gives an empty object, which has no
        // "error" entry.
        return outcome->value.value_or(QJsonObject());
    }
    // Parses whatever run() returns, a refusal's object included, so it suits operations expected
    // to succeed; tests that expect a refusal call run() and read "error".
    PosOrder order(const QString& path, QJsonObject body) { return PosOrder::fromJson(run(path, std::move(body))); }
    // Two optionals are nested here: the outer one is the call's result and is dereferenced
    // unchecked, so the call must succeed; the inner one is empty when no shift is open.
    std::optional<PosShift> shift() { return *m_rig->outcome(m_api->currentShift(kRestaurant))->value; }
    // The scopes used here are "open" and "today". The result is dereferenced unchecked, so the
    // call must succeed.
    QList<PosOrder> orders(const QString& scope) { return *m_rig->outcome(m_api->orders(kRestaurant, scope))->value; }
    // Returns a copy of the first open table order. The search result is not compared with the
    // end, so a table order must still be open: call it before the tab is paid or cancelled.
    PosOrder tab()
    {
        const QList<PosOrder> open = orders("open");
        return *std::find_if(open.cbegin(), open.cend(), [](const PosOrder& o) { return o.type == u"TABLE"; });
    }
    // The nth item of a category that can be sold now.
    const MenuItem& item(const QString& category, int nth = 0)
    {
        // The order of the conditions matters: nth goes down only for an item that passed the
        // others. With nth 2, the first two sellable items bring it to 1 and 0, and the third is
        // returned.
        for (const MenuItem& item : m_menu) {
            if (item.category == category && item.availableNow && !item.soldOut && nth-- == 0)
                return item;
        }
        // The menu must hold more than nth sellable items of the category. The return below is
        // reached only in builds where Q_ASSERT does nothing.
        Q_ASSERT(false);
        return m_menu.first();
    }

    // The demo cashier of the restaurant signs in in the owner's place.
    void asCashier() { QVERIFY(m_rig->signIn(QStringLiteral("+213770100200"))); }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        QVERIFY(m_rig->signIn());
        m_api = std::make_unique<PosApi>(m_rig->client);
        auto menu = m_rig->outcome(m_api->menu(kRestaurant));
        // The value is checked before its size is read, since a failed call leaves nothing to
        // dereference.
        QVERIFY(menu->value && menu->value->size() > 20);
        m_menu = *menu->value;
    }

    // Also called after a failed test, so no open tab, changed setting or approval lock reaches
    // the next one.
    void cleanup()
    {
        // The API goes before the rig whose client it was built on.
        m_api.reset();
        m_rig.reset();
    }

    // One long scenario whose steps build on each other. Figures read in the morning are kept, and
    // later checks compare with them, so that most amounts follow from the menu and the seeded
    // sales instead of being written here.
    void aDayOfSalesKeepsTheDrawerAndTheZReport()
    {
        // The morning: a shift with its float and a cash sale, a tab at table 3, a pickup to pay.
        const PosShift morning = *shift();
        // Without a cash sale in the morning, the next check would hold for a drawer that ignored
        // sales.
        QVERIFY(morning.salesCashMinor > 0);
        // The drawer is expected to hold the opening float of 1000000 plus the cash taken.
        QCOMPARE(morning.expectedMinor, 1000000 + morning.salesCashMinor);
        QCOMPARE(morning.openTabs, 2);
        QCOMPARE(orders("open").size(), 2);
        const PosOrder table = tab();
        QCOMPARE(table.tableLabel, QStringLiteral("3"));
        // Two of the three are the open orders counted above; the third is the morning's sale,
        // already paid.
        QCOMPARE(orders("today").size(), 3);
        // Taken before any new sale, so the evening's report can be checked by its growth.
        const ZReport before = *m_rig->outcome(m_api->zReport(kRestaurant))->value;

        // A new pickup sale is priced from the menu, discount included, and numbered after the
        // morning's.
        const MenuItem& pizza = item("Pizzas", 2);
        // Like pizza, a reference into m_menu, valid as long as the list is left alone.
        const MenuItem& drink = item("Boissons");
        const qint64 list = pizza.sizes.first().priceMinor;
        // The third sellable pizza must be on discount now; at full price the sums below would not
        // show whether the discount was applied.
        QVERIFY(pizza.discountPercentNow > 0);
        const qint64 pizzaUnit = list - list * pizza.discountPercentNow / 100;
        // The drink is expected at its list price, with no discount taken off.
        const qint64 drinkUnit = drink.sizes.first().priceMinor;
        const PosOrder sale =
            order("/orders",
                  {{"type", "PICKUP"}, {"guestName", "Yacine"}, {"lines", QJsonArray{line(pizza, 2), line(drink, 1)}}});
        QVERIFY(sale.isOpen());
        QVERIFY(sale.number > table.number);
        QCOMPARE(sale.guestName, QStringLiteral("Yacine"));
        // The unit price is rounded first and then multiplied, so two pizzas cost exactly twice
        // one.
        QCOMPARE(sale.lines.first().totalMinor, 2 * pizzaUnit);
        QCOMPARE(sale.totalMinor, 2 * pizzaUnit + drinkUnit);

        // An addition to the tab goes to the kitchen as a second round.
        const PosOrder added =
            order(PosApi::orderOperationPath(table.id, u"lines"), {{"lines", QJsonArray{line(drink, 2)}}});
        // Lines are appended, so the addition is the last one, and its round tells it from what
        // was ordered first.
        QCOMPARE(added.lines.last().round, 2);
        // The total grows by the added drinks alone; what stood on the tab keeps its price.
        QCOMPARE(added.totalMinor, table.totalMinor + 2 * drinkUnit);

        // The tab is split in two: a card part first, then cash with change.
        const QJsonObject preview = *m_rig->outcome(m_api->splitPreview(kRestaurant, added.id, 2, std::nullopt))->value;
        // The preview takes either a number of parts or a list of lines; here it is asked for two
        // parts, and nothing is paid yet.
        const QJsonArray shares = preview.value("amountsMinor").toArray();
        QCOMPARE(shares.size(), 2);
        const qint64 cardPart = shares[0].toInteger();
        const qint64 cashPart = shares[1].toInteger();
        // Only the sum is checked, not that the shares are equal: an odd amount such as 101 cannot
        // be halved, yet no unit may be lost or added.
        QCOMPARE(cardPart + cashPart, added.dueMinor);
        const QString pay = PosApi::orderOperationPath(added.id, u"pay");
        // Paying less than is due leaves the order open with the rest still due.
        const PosOrder half = order(
            pay, {{"payments",
                   QJsonArray{QJsonObject{{"method", "CARD"}, {"amountMinor", cardPart}, {"label", "Guest 1"}}}}});
        QVERIFY(half.isOpen());
        QCOMPARE(half.dueMinor, cashPart);
        // The amount settles the order, while the tendered sum is what the guest handed over; the
        // difference of 1000 is the change.
        const PosOrder paid = order(pay, {{"payments", QJsonArray{QJsonObject{{"method", "CASH"},
                                                                              {"amountMinor", cashPart},
                                                                              {"tenderedMinor", cashPart + 1000}}}}});
        QVERIFY(paid.paid && !paid.isOpen());
        QCOMPARE(paid.changeMinor, 1000);
        // Payments add up on the order in the order they were made, so the card part and its label
        // are still first.
        QCOMPARE(paid.payments.size(), 2);
        QCOMPARE(paid.payments.first().label, QStringLiteral("Guest 1"));

        // Paying for chosen lines: the preview gives their share.
        const QJsonObject lineShare = *m_rig
                                           ->outcome(m_api->splitPreview(kRestaurant, sale.id, std::nullopt,
                                                                         QList<qint64>{sale.lines.first().id}))
                                           ->value;
        // The first line is the two pizzas, so their share leaves the drink out.
        QCOMPARE(lineShare.value("shareMinor").toInteger(), 2 * pizzaUnit);
        // The copy in sale dates from before any payment, so its due amount is the whole total and
        // this one transfer closes the order.
        order(PosApi::orderOperationPath(sale.id, u"pay"),
              {{"payments", QJsonArray{QJsonObject{{"method", "TRANSFER"}, {"amountMinor", sale.dueMinor}}}}});

        // Cash out for supplies; the drawer expects the cash sales less what went out.
        run("/shifts/cash-moves", {{"kind", "OUT"}, {"amountMinor", 20000}, {"reason", "Pain"}});
        const PosShift evening = *shift();
        // Cash sales grow by the amount settled, not by the sum tendered, because the change went
        // back to the guest.
        QCOMPARE(evening.salesCashMinor, morning.salesCashMinor + cashPart);
        // Compared with the new payment alone: the shift had taken nothing by card before it. The
        // same holds for the transfer below.
        QCOMPARE(evening.salesCardMinor, cardPart);
        QCOMPARE(evening.salesTransferMinor, sale.totalMinor);
        // Only cash moves the drawer. The card and transfer payments count as sales but are
        // missing from this sum.
        QCOMPARE(evening.expectedMinor, morning.expectedMinor + cashPart - 20000);
        // Two orders were open in the morning and the new sale made three; paying the tab and the
        // sale leaves one.
        QCOMPARE(evening.openTabs, 1);

        // The day asked by name: the one the platform called today.
        const ZReport z = *m_rig->outcome(m_api->zReport(kRestaurant, before.date))->value;
        // The report had already counted the tab while it was open, so only the pickup sale adds
        // to the number of orders.
        QCOMPARE(z.ordersCount, before.ordersCount + 1);
        // For the same reason the tab adds only its growth, added.totalMinor less
        // table.totalMinor, while the new sale adds its whole total.
        QCOMPARE(z.netMinor, before.netMinor + sale.totalMinor + added.totalMinor - table.totalMinor);
        QCOMPARE(z.salesCardMinor, before.salesCardMinor + cardPart);
        QCOMPARE(z.movesOutMinor, 20000);
        QCOMPARE(z.openShifts, 1);

        // The drawer is counted 100 DA short.
        const QJsonObject closed = run(PosApi::shiftClosePath(evening.id),
                                       {{"countedMinor", evening.expectedMinor - 10000}, {"note", "short"}});
        // The difference is counted less expected, so money missing from the drawer is negative.
        QCOMPARE(closed.value("shift").toObject().value("differenceMinor").toInteger(), -10000);
        QCOMPARE(shift(), std::nullopt);
        // The day's report takes over the difference of the shift that was closed.
        QCOMPARE(m_rig->outcome(m_api->zReport(kRestaurant))->value->differenceMinor, -10000);

        // Without a shift the counter sells nothing until the next one opens.
        const QJsonObject drinkSale{{"type", "PICKUP"}, {"lines", QJsonArray{line(drink, 1)}}};
        // The refused sale and the one that succeeds below share a body without a key. run() gives
        // each its own, so the second is a new operation and not the refusal repeated.
        QCOMPARE(run("/orders", drinkSale).value("error").toString(), QStringLiteral("NO_OPEN_SHIFT"));
        const QJsonObject opened = run("/shifts/open", {{"openingFloatMinor", 500000}});
        // A new shift expects its own float only; nothing from the closed shift is carried over.
        QCOMPARE(opened.value("shift").toObject().value("expectedMinor").toInteger(), 500000);
        QVERIFY(order("/orders", drinkSale).isOpen());
    }

    // The counter's day is the restaurant's in Algiers, not the machine's: on a machine whose date is
    // another, today's Z report is the Algiers day and holds the morning's shift and sales.
    void theDayIsTheRestaurantsWhateverTheMachinesZone()
    {
        // Algiers is one hour ahead of UTC. The value is still marked as UTC, but its date and
        // time read as the clock on the restaurant's wall.
        const QDateTime algiers = QDateTime::currentDateTimeUtc().addSecs(3600);
        // Thirteen hours off Algiers, on the side where the date is another at this hour.
        const MachineZone zone(algiers.time().hour() < 12 ? "Etc/GMT+12" : "Etc/GMT-14");
        // The signs in the Etc names are reversed: Etc/GMT+12 is twelve hours behind UTC and
        // Etc/GMT-14 fourteen ahead, each thirteen hours from Algiers. At 09:00 there the machine
        // reads 20:00 the day before; at 15:00 it reads 04:00 the day after.
        QVERIFY(QDate::currentDate() != algiers.date());
        const ZReport z = *m_rig->outcome(m_api->zReport(kRestaurant))->value;
        // The business day, which begins at 04:00.
        QCOMPARE(z.date, algiers.addSecs(-4 * 3600).date().toString(Qt::ISODate));
        // The seeded float, shift and orders must all fall on that day. A seed dated by the
        // machine's calendar would leave these figures short.
        QCOMPARE(z.openingMinor, 1000000);
        QCOMPARE(z.openShifts, 1);
        QCOMPARE(z.ordersCount, 3);
        QCOMPARE(orders("today").size(), 3);
    }

    // The counter's day is the business day, which starts at the numbering's hour (4 by default):
    // a sale in the small hours belongs to the evening before, its number follows theirs, and the
    // Z report and today's orders count it there. The next business day numbers from 1 again.
    // Cancelled orders' lines count as voided items.
    void theBusinessDayStartsAtTheSettingsHour()
    {
        // Read once, so that the business day and both clock shifts below are measured from the
        // same moment.
        const QDateTime nowUtc = QDateTime::currentDateTimeUtc();
        // Algiers is UTC + 1 h all year.
        const QDate businessDay = nowUtc.addSecs(3600 - 4 * 3600).date();
        // 04:00 at an offset of 3600 seconds is 03:00 UTC, the same instant at which the sum
        // above, three hours back from UTC, passes to the next date.
        const QDateTime nextStart(businessDay.addDays(1), QTime(4, 0), QTimeZone(3600));
        // Carries no key, so each run of it is a separate sale with a number of its own.
        const QJsonObject sale{{"type", "PICKUP"}, {"lines", QJsonArray{line(item("Boissons"), 1)}}};

        const PosOrder table = tab();
        // Fixes the number of lines that the cancellation below must turn into voided items.
        QCOMPARE(table.lines.size(), 2);
        run(PosApi::orderOperationPath(table.id, u"cancel"), {{"reason", "left"}});
        ZReport z = *m_rig->outcome(m_api->zReport(kRestaurant))->value;
        QCOMPARE(z.voidedLines, 2);
        QCOMPARE(z.cancelledCount, 1);

        // Two hours before the next business day: still this one, after midnight on the calendar.
        m_rig->standin.setCounterClockShift(nowUtc.secsTo(nextStart.addSecs(-2 * 3600)));
        const PosOrder late = order("/orders", sale);
        // Had the numbering restarted at midnight, this sale would have number 1.
        QVERIFY(late.number > table.number);
        // The three seeded orders and the late one. The cancelled tab stays in the list.
        QCOMPARE(orders("today").size(), 4);
        z = *m_rig->outcome(m_api->zReport(kRestaurant))->value;
        QCOMPARE(z.date, businessDay.toString(Qt::ISODate));
        // The report leaves the cancelled tab out: three seeded orders, less one, plus the late
        // sale.
        QCOMPARE(z.ordersCount, 3);
        QCOMPARE(z.openingMinor, 1000000);

        // The next business day.
        m_rig->standin.setCounterClockShift(nowUtc.secsTo(nextStart.addSecs(3600)));
        // One hour into the new day. The same body run twice gives numbers 1 and 2, so the count
        // restarts once and then goes on.
        QCOMPARE(order("/orders", sale).number, 1);
        QCOMPARE(order("/orders", sale).number, 2);
        QCOMPARE(orders("today").size(), 2);
        z = *m_rig->outcome(m_api->zReport(kRestaurant))->value;
        QCOMPARE(z.date, businessDay.addDays(1).toString(Qt::ISODate));
        QCOMPARE(z.ordersCount, 2);
        // The voided lines stay with the day on which the tab was cancelled.
        QCOMPARE(z.voidedLines, 0);
    }

    // The same key is the same operation: the first answer again, and nothing taken twice.
    void aRepeatedKeyIsTakenOnce()
    {
        // The key is set here, so run() leaves it alone and both calls send exactly the same
        // operation.
        const QJsonObject body{{"opKey", "op-same-1"},
                               {"type", "PICKUP"},
                               {"guestName", "Once"},
                               {"lines", QJsonArray{line(item("Boissons"), 1)}}};
        const PosOrder first = order("/orders", body);
        const PosOrder again = order("/orders", body);
        QCOMPARE(again.id, first.id);
        QCOMPARE(again.number, first.number);
        // Two orders were open from the seed; a sale taken twice would make four.
        QCOMPARE(orders("open").size(), 3);

        const QJsonObject payment{
            {"opKey", "op-same-2"},
            {"payments", QJsonArray{QJsonObject{{"method", "CASH"}, {"amountMinor", first.totalMinor}}}}};
        // Read before paying, so the check below sees whether the drawer took the sum once or
        // twice.
        const qint64 cash = shift()->salesCashMinor;
        QVERIFY(order(PosApi::orderOperationPath(first.id, u"pay"), payment).paid);
        // The order is already settled, so a new operation could not pay it again; that it still
        // reads as paid shows the first answer came back.
        QVERIFY(order(PosApi::orderOperationPath(first.id, u"pay"), payment).paid);
        QCOMPARE(shift()->salesCashMinor, cash + first.totalMinor);

        // An empty key is refused and not replaced: run() sees that the entry is present and sends
        // it as it is.
        QCOMPARE(run("/orders", {{"opKey", ""}, {"type", "PICKUP"}}).value("status").toInt(), 400);
    }

    // QTest calls this before init() has made a rig for the rows, so nothing here may use the API.
    // Each row only stores a function, which gets the test object later, when the row runs with
    // its own new rig.
    void refusesAsThePlatformDoes_data()
    {
        QTest::addColumn<Attempt>("attempt");
        // The column names are looked up as text by QFETCH and QTEST, so they must match the names
        // used there.
        QTest::addColumn<QString>("code");

        // The rows capture this helper by copy, because they run after this function has returned.
        const auto drinks = [](StandinPosTest& t, int quantity = 1) {
            return QJsonArray{line(t.item("Boissons"), quantity)};
        };
        // The seeded tab already stands at table 3.
        QTest::newRow("a second tab at a table") << Attempt([drinks](StandinPosTest& t) {
            return t.run("/orders", {{"type", "TABLE"}, {"tableLabel", "3"}, {"lines", drinks(t)}});
        }) << "TABLE_HAS_OPEN_TAB";
        QTest::newRow("a table order without its table") << Attempt([drinks](StandinPosTest& t) {
            return t.run("/orders", {{"type", "TABLE"}, {"lines", drinks(t)}});
        }) << "VALIDATION_ERROR";
        QTest::newRow("no lines") << Attempt([](StandinPosTest& t) {
            return t.run("/orders", {{"type", "PICKUP"}});
        }) << "VALIDATION_ERROR";
        // The item is looked up before its size, so the made-up size does not change the code that
        // comes back.
        QTest::newRow("an unknown item") << Attempt([](StandinPosTest& t) {
            const QJsonObject unknown{{"itemId", "itm_none"}, {"sizeId", "x"}, {"quantity", 1}};
            return t.run("/orders", {{"type", "PICKUP"}, {"lines", QJsonArray{unknown}}});
        }) << "ITEM_UNAVAILABLE";
        // Starts from a valid line and spoils one entry, so the size is the only thing to refuse.
        QTest::newRow("an unknown size") << Attempt([](StandinPosTest& t) {
            QJsonObject l = line(t.item("Boissons"), 1);
            l.insert("sizeId", "size-none");
            return t.run("/orders", {{"type", "PICKUP"}, {"lines", QJsonArray{l}}});
        }) << "INVALID_SELECTION";
        QTest::newRow("an unknown option") << Attempt([](StandinPosTest& t) {
            return t.run("/orders",
                         {{"type", "PICKUP"}, {"lines", QJsonArray{line(t.item("Boissons"), 1, {"opt-none"})}}});
        }) << "INVALID_SELECTION";
        QTest::newRow("a hundred of one dish") << Attempt([drinks](StandinPosTest& t) {
            return t.run("/orders", {{"type", "PICKUP"}, {"lines", drinks(t, 100)}});
        }) << "VALIDATION_ERROR";
        // The sign-in matters: an owner's own discount would be approved. The cashier's limit is
        // 10 % by default, so 30 % needs a manager.
        QTest::newRow("a discount beyond the cashier's limit") << Attempt([drinks](StandinPosTest& t) {
            t.asCashier();
            return t.run("/orders",
                         {{"type", "PICKUP"},
                          {"lines", drinks(t)},
                          {"discount", QJsonObject{{"kind", "PERCENT"}, {"percent", 30}, {"reason", "ami"}}}});
        }) << "MANAGER_APPROVAL_REQUIRED";
        // The owner is signed in here and would need no PIN, but a PIN that is sent is still
        // checked.
        QTest::newRow("a wrong manager PIN") << Attempt([drinks](StandinPosTest& t) {
            return t.run("/orders",
                         {{"type", "PICKUP"},
                          {"lines", drinks(t)},
                          {"discount", QJsonObject{{"kind", "AMOUNT"}, {"amountMinor", 90000}, {"reason", "x"}}},
                          {"managerPin", "0000"}});
        }) << "INVALID_MANAGER_PIN";
        QTest::newRow("paying more than is due") << Attempt([](StandinPosTest& t) {
            const PosOrder o = t.tab();
            return t.run(PosApi::orderOperationPath(o.id, u"pay"),
                         {{"payments", QJsonArray{QJsonObject{{"method", "CASH"}, {"amountMinor", o.dueMinor + 1}}}}});
        }) << "VALIDATION_ERROR";
        // The two payments have different keys, so the second is a new operation on a line already
        // paid and not a repeat of the first answer. The 100 paid leaves the order open, so the
        // line is what is refused.
        QTest::newRow("paying a line twice") << Attempt([](StandinPosTest& t) {
            const PosOrder o = t.tab();
            const QJsonObject part{
                {"method", "CARD"}, {"amountMinor", 100}, {"lineIds", QJsonArray{o.lines.first().id}}};
            t.run(PosApi::orderOperationPath(o.id, u"pay"), {{"payments", QJsonArray{part}}});
            return t.run(PosApi::orderOperationPath(o.id, u"pay"), {{"payments", QJsonArray{part}}});
        }) << "INVALID_SELECTION";
        QTest::newRow("adding to a cancelled order") << Attempt([drinks](StandinPosTest& t) {
            const PosOrder o = t.tab();
            t.run(PosApi::orderOperationPath(o.id, u"cancel"), {{"reason", "left"}});
            return t.run(PosApi::orderOperationPath(o.id, u"lines"), {{"lines", drinks(t)}});
        }) << "ORDER_CLOSED";
        // Takes the id from the platform's own order list, which must not be empty, and uses it on
        // the counter's path.
        QTest::newRow("a platform order at the counter") << Attempt([](StandinPosTest& t) {
            OrdersApi platformOrders{t.m_rig->client};
            const QString id = t.m_rig->outcome(platformOrders.orders(kRestaurant))->value->first().id;
            return t.run(PosApi::orderOperationPath(id, u"pay"),
                         {{"payments", QJsonArray{QJsonObject{{"method", "CASH"}, {"amountMinor", 100}}}}});
        }) << "NOT_IN_STORE_ORDER";
        QTest::newRow("an unknown order") << Attempt([](StandinPosTest& t) {
            return t.run(PosApi::orderOperationPath("pos-none", u"cancel"), {{"reason", "x"}});
        }) << "ORDER_NOT_FOUND";
        // Today's list starts with the newest order, so the last one is the morning's paid sale.
        // It is read while the owner is still signed in.
        QTest::newRow("cancelling a paid order without a manager") << Attempt([](StandinPosTest& t) {
            const PosOrder paid = t.orders("today").last();
            t.asCashier();
            return t.run(PosApi::orderOperationPath(paid.id, u"cancel"), {{"reason", "erreur"}});
        }) << "MANAGER_APPROVAL_REQUIRED";
        // Closes the shift that took the payment and opens another with an empty drawer. The PIN
        // is the right one, so the refusal is about the money and not about approval.
        QTest::newRow("refunding from a closed drawer") << Attempt([](StandinPosTest& t) {
            const PosOrder paid = t.orders("today").last();
            t.run(PosApi::shiftClosePath(t.shift()->id), {{"countedMinor", 0}});
            t.run("/shifts/open", {{"openingFloatMinor", 0}});
            return t.run(PosApi::orderOperationPath(paid.id, u"cancel"),
                         {{"reason", "erreur"}, {"managerPin", "1234"}});
        }) << "REFUND_NEEDED";
        QTest::newRow("a second shift") << Attempt([](StandinPosTest& t) {
            return t.run("/shifts/open", {{"openingFloatMinor", 0}});
        }) << "SHIFT_ALREADY_OPEN";
        // The seeded shift has to be closed first, or the move would be accepted.
        QTest::newRow("cash moves without a shift") << Attempt([](StandinPosTest& t) {
            t.run(PosApi::shiftClosePath(t.shift()->id), {{"countedMinor", 0}});
            return t.run("/shifts/cash-moves", {{"kind", "IN"}, {"amountMinor", 100}, {"reason", "x"}});
        }) << "NO_OPEN_SHIFT";
    }

    void refusesAsThePlatformDoes()
    {
        QFETCH(Attempt, attempt);
        // An attempt that succeeds has no "error" entry, so it gives an empty string and fails
        // against the row's code.
        QTEST(attempt(*this).value("error").toString(), "code");
    }

    // An owner's or a manager's own discount, refund or cancellation is approved without a PIN, as
    // the platform does; a cashier's needs one.
    void ownersApproveTheirOwnOperations()
    {
        // Half off is far beyond the cashier's limit, and no PIN is in the body, so only the
        // person signed in decides the result.
        const QJsonObject sale{{"type", "PICKUP"},
                               {"lines", QJsonArray{line(item("Pizzas"), 1)}},
                               {"discount", QJsonObject{{"kind", "PERCENT"}, {"percent", 50}, {"reason", "ami"}}}};
        const QJsonObject owners = run("/orders", sale);
        QVERIFY(owners.value("approvalCode").toString().startsWith("APR-"));
        // The new sale goes to the front of the list, so the last order is still the morning's
        // paid one.
        const PosOrder paid = orders("today").last();
        // A refusal puts a number under "status", which toString() turns into an empty string, so
        // a refused cancellation fails this comparison.
        QCOMPARE(run(PosApi::orderOperationPath(paid.id, u"cancel"), {{"reason", "erreur"}}).value("status").toString(),
                 QStringLiteral("CANCELLED"));
        asCashier();
        QCOMPARE(run("/orders", sale).value("error").toString(), QStringLiteral("MANAGER_APPROVAL_REQUIRED"));
    }

    void managerApprovalsAndTheirLock()
    {
        // Kept without a PIN, so that the approved, wrong and small variants below each differ
        // from it by one entry.
        const QJsonObject sale{{"type", "PICKUP"},
                               {"lines", QJsonArray{line(item("Pizzas"), 2)}},
                               {"discount", QJsonObject{{"kind", "PERCENT"}, {"percent", 50}, {"reason", "ami"}}}};
        QJsonObject approved = sale;
        approved.insert("managerPin", "1234");
        const QJsonObject answer = run("/orders", approved);
        QVERIFY(answer.value("approvalCode").toString().startsWith("APR-"));
        const PosOrder discounted = PosOrder::fromJson(answer);
        // Half of the lines' total. The integer division drops the odd unit.
        QCOMPARE(discounted.discountMinor, discounted.linesTotalMinor / 2);

        QJsonObject wrong = sale;
        wrong.insert("managerPin", "9999");
        // Starts at 1 to stop one short of the limit: with a limit of 5 it would send four wrong
        // PINs, each still answered as wrong, and leave the fifth to the line below.
        for (int i = 1; i < standin::StandinPos::maxWrongPins; ++i)
            QCOMPARE(run("/orders", wrong).value("error").toString(), QStringLiteral("INVALID_MANAGER_PIN"));
        // The attempt that reaches the limit is itself answered as locked.
        QCOMPARE(run("/orders", wrong).value("error").toString(), QStringLiteral("APPROVAL_LOCKED"));
        // Locked: the right PIN waits too.
        QCOMPARE(run("/orders", approved).value("error").toString(), QStringLiteral("APPROVAL_LOCKED"));
        // A discount within the cashier's limits needs no manager.
        QJsonObject small = sale;
        // insert() replaces the discount already there. The body has no PIN either, so the lock
        // does not come into it.
        small.insert("discount", QJsonObject{{"kind", "PERCENT"}, {"percent", 10}, {"reason", "fidèle"}});
        QVERIFY(PosOrder::fromJson(run("/orders", small)).discountMinor > 0);
    }

    // Follows one cart from being held to being taken back, and then checks that it is gone.
    void heldCartsAreTakenBackOnce()
    {
        const QJsonObject cart{
            {"type", "PICKUP"}, {"guestName", "Nour"}, {"lines", QJsonArray{line(item("Desserts"), 2)}}};
        QVERIFY(m_rig->outcome(m_api->hold(kRestaurant, "Nour", cart))->value);
        const QList<QJsonObject> holds = *m_rig->outcome(m_api->holds(kRestaurant))->value;
        QCOMPARE(holds.size(), 1);
        QCOMPARE(holds.first().value("label").toString(), QStringLiteral("Nour"));
        const QString id = holds.first().value("id").toString();
        // The cart must come back entry for entry, since the counter goes on with it. Taking it
        // also removes it from the list.
        QCOMPARE(m_rig->outcome(m_api->takeHold(kRestaurant, id))->value->value("cart").toObject(), cart);
        QVERIFY(m_rig->outcome(m_api->holds(kRestaurant))->value->isEmpty());
        // The second take finds nothing and answers 404, so two tills cannot both go on with the
        // same cart.
        QCOMPARE(m_rig->outcome(m_api->takeHold(kRestaurant, id))->errorAs<ApiException>()->status(), 404);
    }

    // Two subjects in one run: marking an order ready before it is paid, then saving the settings
    // and having bad ones refused.
    void readyOrdersAndTheKitchenSettings()
    {
        const QJsonObject drinkSale{{"type", "PICKUP"}, {"lines", QJsonArray{line(item("Boissons"), 1)}}};
        const PosOrder sale = order("/orders", drinkSale);
        // The order is still unpaid, so it stops at READY; the payment that follows completes it.
        QCOMPARE(*m_rig->outcome(m_api->markInStoreReady(kRestaurant, sale.id))->value, QStringLiteral("READY"));
        order(PosApi::orderOperationPath(sale.id, u"pay"),
              {{"payments", QJsonArray{QJsonObject{{"method", "CARD"}, {"amountMinor", sale.totalMinor}}}}});
        // Paid and ready: handed over.
        QCOMPARE(orders("today").first().status, QStringLiteral("COMPLETED"));

        KitchenSettings settings = *m_rig->outcome(m_api->settingsApi().settings(kRestaurant))->value;
        // Confirms the starting limit, so the 40 read back later can only come from the save.
        QCOMPARE(settings.maxCashierDiscountPercent, 10);
        settings.maxCashierDiscountPercent = 40;
        QVERIFY(m_rig->outcome(m_api->settingsApi().putSettings(kRestaurant, settings))->value);
        // The numbering is saved by a call of its own, after the other settings. The read below
        // checks that neither save undid the other.
        QVERIFY(m_rig->outcome(m_api->settingsApi().putNumbering(kRestaurant, true))->value);
        const KitchenSettings saved = *m_rig->outcome(m_api->settingsApi().settings(kRestaurant))->value;
        QCOMPARE(saved.maxCashierDiscountPercent, 40);
        QVERIFY(saved.numberingContinuous);
        // Values the platform refuses change nothing.
        const std::function<void(KitchenSettings&)> refusals[]{
            // Each entry breaks one rule: the late time must not equal the warning time, and a
            // capacity of 201 is too high.
            [](KitchenSettings& wrong) { wrong.lateMinutes = wrong.warnMinutes; },
            [](KitchenSettings& wrong) { wrong.kitchenCapacity = 201; }};
        for (const auto& refuse : refusals) {
            // A new copy each round, so one broken value is never mixed with the one before.
            KitchenSettings wrong = saved;
            refuse(wrong);
            const std::optional<ApiException> error =
                m_rig->outcome(m_api->settingsApi().putSettings(kRestaurant, wrong))->errorAs<ApiException>();
            QVERIFY(error);
            QCOMPARE(error->code(), QStringLiteral("INVALID_SETTINGS"));
        }
        // Compares the whole settings, so a refused save that kept part of its values would show.
        QCOMPARE(*m_rig->outcome(m_api->settingsApi().settings(kRestaurant))->value, saved);
        // The new limit lets a cashier give 30 % alone.
        QJsonObject discounted = drinkSale;
        discounted.insert("discount", QJsonObject{{"kind", "PERCENT"}, {"percent", 30}, {"reason", "x"}});
        QVERIFY(!run("/orders", discounted).contains("error"));
    }

    // With a third of the connections dropped (some after the sale was taken) and some 503s, a
    // sale retried with its key until it is answered is taken exactly once.
    void aFlakyNetworkNeverDoublesASale()
    {
        // The share of faulty requests, in percent. It is set after init() has signed in and read
        // the menu, which need a steady connection.
        m_rig->standin.setFlaky(34);
        const MenuItem& drink = item("Boissons");
        int dropped = 0;
        int unavailable = 0;
        // Sends a sale until it is answered.
        const auto send = [&](const QJsonObject& body) {
            for (int attempt = 0; attempt < 60; ++attempt) {
                // The body brings its key, so each try repeats the same operation. If the sale was
                // taken and only the answer was lost, the next try must give that answer.
                const QJsonObject answer = run("/orders", body);
                if (!answer.contains("error"))
                    return;
                const int status = answer.value("status").toInt();
                // Status 0 means that no answer came. Any other refusal is a real failure;
                // QVERIFY2 then leaves this lambda only, which is why the lambda returns nothing.
                QVERIFY2(status == 0 || status == 503, qPrintable(answer.value("error").toString()));
                // The conditional picks one of the two counters itself, not a copy, so the
                // increment lands on it.
                ++(status == 0 ? dropped : unavailable);
            }
        };
        QList<QJsonObject> sales;
        for (int sale = 0; sale < 12; ++sale) {
            // The guest name is different for each sale and serves to count it in the list at the
            // end.
            sales.append(QJsonObject{{"opKey", QStringLiteral("op-flaky-%1").arg(sale)},
                                     {"type", "PICKUP"},
                                     {"guestName", QStringLiteral("Flaky %1").arg(sale)},
                                     {"lines", QJsonArray{line(drink, 1)}}});
            send(sales.last());
        }
        // The network's faults are drawn at random: until both kinds were met, sales already taken
        // go again with their keys, which must take none of them a second time.
        for (int again = 0; again < 120 && (dropped == 0 || unavailable == 0); ++again)
            send(sales[again % sales.size()]);
        // Without both kinds of fault the run would not have tried what it is meant to prove.
        QVERIFY(dropped > 0);
        QVERIFY(unavailable > 0);
        // Turned off before the list is read, because orders() dereferences the answer and does
        // not retry.
        m_rig->standin.setFlaky(0);
        const QList<PosOrder> open = orders("open");
        for (int sale = 0; sale < 12; ++sale) {
            const QString guest = QStringLiteral("Flaky %1").arg(sale);
            // None would be a sale lost after its retries, two a sale taken twice.
            QCOMPARE(
                std::count_if(open.cbegin(), open.cend(), [&guest](const PosOrder& o) { return o.guestName == guest; }),
                1);
        }
    }
};

// Runs the tests under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(StandinPosTest)
#include "standin_pos_test.moc"
