// The stand-in's kitchen display through the program's own counter API: tickets of the counter's
// and the platform's open orders, the cooks' actions on them, the load and the stations.

#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"

#include <QJsonArray>

#include <QtTest>

#include <algorithm>

using namespace velmora;
using namespace velmora::test;

namespace {

// Each test gets its own rig and signs in, then drives the kitchen API and the counter API over
// the same client, so what a cook does can be read back from the counter's side. The ticket
// helpers ask for the board again at every call and hand out copies. A ticket kept in a variable
// is therefore a snapshot, and a test must look the order up again after an action to see its
// effect. The order id links a ticket to the counter's order, and a line id picks one dish on it.
const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

} // namespace

class StandinKitchenTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    std::unique_ptr<PosApi> m_api;
    std::unique_ptr<KitchenApi> m_kitchen;

    // Without a station the answer is the whole board. The call has to succeed, because the value
    // is read straight away.
    QList<KitchenTicket> tickets(std::optional<QString> station = std::nullopt)
    {
        return m_rig->outcome(m_kitchen->tickets(kRestaurant, station))->value->tickets;
    }
    // Finds the ticket in a fresh answer, so two calls around an action give the state before and
    // after it. An order that is not on the board gives nullopt, and callers that dereference at
    // once count on it being there.
    std::optional<KitchenTicket> ticket(const QString& orderId)
    {
        for (const KitchenTicket& one : tickets()) {
            if (one.orderId == orderId)
                return one;
        }
        return std::nullopt;
    }
    // The counter's open tab at table 3, from the morning.
    KitchenTicket tableTab()
    {
        // Kept in a local so that both iterators belong to the same list; two calls to tickets()
        // would give two unrelated ones. The result is dereferenced without a check, so the seeded
        // data must hold such a tab.
        const QList<KitchenTicket> all = tickets();
        // The counter's tab at a table, among the guests' own orders at theirs.
        return *std::find_if(all.cbegin(), all.cend(),
                             [](const KitchenTicket& t) { return t.type == u"TABLE" && t.channel == u"IN_STORE"; });
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        // A failure here makes Qt Test skip the test function, so the tests can take a signed-in
        // client for granted.
        QVERIFY(m_rig->signIn());
        m_api = std::make_unique<PosApi>(m_rig->client);
        m_kitchen = std::make_unique<KitchenApi>(m_rig->client);
    }

    void cleanup()
    {
        // Both APIs were built on the rig's client, so they go before the rig.
        m_kitchen.reset();
        m_api.reset();
        m_rig.reset();
    }

    void ticketsShowTheOpenOrders()
    {
        const KitchenTickets answer = *m_rig->outcome(m_kitchen->tickets(kRestaurant))->value;
        QCOMPARE(answer.kitchenMode, QStringLiteral("KDS"));
        QCOMPARE(answer.warnMinutes, 8);
        const KitchenTicket table = tableTab();
        QCOMPARE(table.channel, QStringLiteral("IN_STORE"));
        QCOMPARE(table.tableLabel, QStringLiteral("3"));
        QVERIFY(!table.fromCustomer);
        QVERIFY(!table.lines.isEmpty());
        for (const KitchenLine& line : table.lines) {
            // The line ids matter beyond this check: setLineStatus addresses a line by its id
            // alone, without the order's.
            QVERIFY(line.id > 0 && line.quantity > 0);
            QVERIFY(!line.names.values().isEmpty());
            QCOMPARE(line.status, QStringLiteral("NEW"));
        }
        // The stations come from the menu's categories; a station's tickets hold only its lines.
        QSet<QString> stations;
        // The set drops repeats, so the size checked below is the number of different stations
        // across the unfiltered board.
        for (const KitchenTicket& one : answer.tickets) {
            for (const KitchenLine& line : one.lines)
                stations.insert(line.station);
        }
        QVERIFY(stations.size() >= 2);
        for (const KitchenTicket& one : tickets(QStringLiteral("DRINKS"))) {
            for (const KitchenLine& line : one.lines)
                QCOMPARE(line.station, QStringLiteral("DRINKS"));
        }
        const KitchenLoad load = *m_rig->outcome(m_kitchen->load(kRestaurant))->value;
        QVERIFY(load.pendingMeals > 0);
        QVERIFY(load.suggestedPrepMinutes >= 15);
    }

    void cooksStartFinishRecallAndRush()
    {
        // Taken before any action: its order id and line ids stay good for the whole test, while
        // its statuses and column go stale with the first call.
        const KitchenTicket table = tableTab();
        const KitchenLine first = table.lines.first();
        QVERIFY(!m_rig->outcome(m_kitchen->setLineStatus(kRestaurant, first.id, "PREPARING"))->failed());
        KitchenTicket started = *ticket(table.orderId);
        // One line in preparation is enough to move the whole ticket out of the fresh column.
        QCOMPARE(started.column, KitchenColumn::preparing);
        QCOMPARE(started.lines.first().status, QStringLiteral("PREPARING"));

        QVERIFY(!m_rig->outcome(m_kitchen->setRush(kRestaurant, table.orderId, true))->failed());
        QVERIFY(ticket(table.orderId)->rush);

        // Done: every line, and the counter's order is ready.
        QVERIFY(!m_rig->outcome(m_kitchen->doneOrder(kRestaurant, table.orderId))->failed());
        const KitchenTicket done = *ticket(table.orderId);
        QCOMPARE(done.column, KitchenColumn::done);
        QVERIFY(done.canRecall);
        // A READY order must still be among the counter's open ones, so finishing in the kitchen
        // does not close the sale.
        const QList<PosOrder> open = *m_rig->outcome(m_api->orders(kRestaurant, "open"))->value;
        const auto tab =
            std::find_if(open.cbegin(), open.cend(), [&](const PosOrder& o) { return o.id == table.orderId; });
        QVERIFY(tab != open.cend());
        QCOMPARE(tab->status, QStringLiteral("READY"));

        QVERIFY(!m_rig->outcome(m_kitchen->recall(kRestaurant, table.orderId))->failed());
        // Recall puts the ticket back in preparation, not in the fresh column where it began.
        QCOMPARE(ticket(table.orderId)->column, KitchenColumn::preparing);

        auto unknown = m_rig->outcome(m_kitchen->doneOrder(kRestaurant, "nope"));
        QCOMPARE(unknown->errorAs<ApiException>()->status(), 404);
    }

    void doneAtAStationLeavesTheOthers()
    {
        // A counter sale of a pizza and a drink goes to the kitchen at once.
        const QList<MenuItem> menu = *m_rig->outcome(m_api->menu(kRestaurant))->value;
        // Takes the first item of the category that can be sold now, since a sold out one could
        // not stand in a sale. It returns a copy and needs at least one match.
        const auto of = [&menu](const QString& category) {
            return *std::find_if(menu.cbegin(), menu.cend(), [&category](const MenuItem& item) {
                return item.category == category && item.availableNow && !item.soldOut;
            });
        };
        QJsonArray lines;
        for (const MenuItem& item : {of("Pizzas"), of("Boissons")})
            lines.append(QJsonObject{{"itemId", item.id}, {"sizeId", item.sizes.first().id}, {"quantity", 1}});
        const QJsonObject sale =
            *m_rig
                 ->outcome(m_api->run(kRestaurant, "/orders",
                                      {{"opKey", "op-kitchen-1"}, {"type", "PICKUP"}, {"lines", lines}}))
                 ->value;
        const QString orderId = sale.value("id").toString();
        const KitchenTicket fresh = *ticket(orderId);
        QCOMPARE(fresh.column, KitchenColumn::fresh);
        QCOMPARE(fresh.lines.size(), 2);
        QCOMPARE(fresh.lines[1].station, QStringLiteral("DRINKS"));
        // The pizza's size comes in its languages, for the display to show in its own.
        QVERIFY(fresh.lines[0].sizeName);
        QCOMPARE(fresh.lines[0].sizeName->pick(u"ar"), QStringLiteral("صغيرة"));
        QCOMPARE(fresh.lines[0].sizeName->pick(u"fr"), QStringLiteral("Petite"));

        // With a station given, only that station's lines are finished; the same call without one
        // finishes the whole order.
        QVERIFY(!m_rig->outcome(m_kitchen->doneOrder(kRestaurant, orderId, QStringLiteral("DRINKS")))->failed());
        const KitchenTicket after = *ticket(orderId);
        // One line DONE and one still NEW counts as preparing, although nobody has started the
        // pizza.
        QCOMPARE(after.column, KitchenColumn::preparing);
        QCOMPARE(after.lines[0].status, QStringLiteral("NEW"));
        QCOMPARE(after.lines[1].status, QStringLiteral("DONE"));
        // The last line done makes the order ready.
        QVERIFY(!m_rig->outcome(m_kitchen->setLineStatus(kRestaurant, after.lines[0].id, "DONE"))->failed());
        // The column follows from the lines, so finishing the last one by its id ends in the same
        // place as doneOrder for the whole order.
        QCOMPARE(ticket(orderId)->column, KitchenColumn::done);
    }

    void itemsMoveBetweenStations()
    {
        const QList<StationItem> items = *m_rig->outcome(m_kitchen->stationItems(kRestaurant))->value;
        QVERIFY(items.size() > 20);
        const StationItem& item = items.first();
        // Picks a target that differs from the present station, so the move is a real change: an
        // item at COLD goes to DESSERT, any other goes to COLD.
        const QString other = item.station == u"COLD" ? QStringLiteral("DESSERT") : QStringLiteral("COLD");
        QVERIFY(!m_rig->outcome(m_kitchen->setStations(kRestaurant, {item.id}, other))->failed());
        const QList<StationItem> moved = *m_rig->outcome(m_kitchen->stationItems(kRestaurant))->value;
        // Comparing the first entries works only while a move leaves the order of the list alone.
        QCOMPARE(moved.first().station, other);
        auto refused = m_rig->outcome(m_kitchen->setStations(kRestaurant, {item.id}, "GRILL"));
        QCOMPARE(refused->errorAs<ApiException>()->status(), 400);
    }
};

QTEST_GUILESS_MAIN(StandinKitchenTest)
#include "standin_kitchen_test.moc"
