// The stand-in's table orders through the program's own counter API: the board of the seeded
// tables, a waiter's order taken once per key and joining the table's open tab as a new round,
// and the guests' calls handled once.

#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/data/tables_api.h"

#include <QJsonArray>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

} // namespace

// Each test gets a fresh, signed-in rig, and its API objects share that rig's client. Tests place
// orders or handle calls through one API and often read the result back through another, so that
// the counter, the board and the tables page are held to the same state.
class StandinTableOrdersTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    // Both API objects are built on m_rig's client, so they are declared after it and destroyed
    // before it.
    std::unique_ptr<PosApi> m_api;
    std::unique_ptr<TableOrdersApi> m_tables;

    // Builds the body of a one-line order without options. The item needs at least one size, since
    // first() must not be called on an empty list. Reusing a key means repeating an order; a new
    // key means a new one.
    QJsonObject order(const QString& key, const QString& table, const MenuItem& item, int quantity)
    {
        return {{"opKey", key},
                {"tableLabel", table},
                {"lines", QJsonArray{QJsonObject{{"itemId", item.id},
                                                 {"sizeId", item.sizes.first().id},
                                                 {"optionIds", QJsonArray{}},
                                                 {"quantity", quantity}}}}};
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        // A failed sign-in ends init here, and Qt Test then skips the test function, so no test
        // runs with unset API objects.
        QVERIFY(m_rig->signIn());
        m_api = std::make_unique<PosApi>(m_rig->client);
        m_tables = std::make_unique<TableOrdersApi>(m_rig->client);
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init, so the client outlives the objects built
        // on it.
        m_tables.reset();
        m_api.reset();
        m_rig.reset();
    }

    void boardShowsTheTablesAndAGuestsOrder()
    {
        const auto board = m_rig->outcome(m_tables->tableBoard(kRestaurant));
        QVERIFY(!board->failed());
        // A lower bound, so more tables can be seeded without changing this test.
        QVERIFY(board->value->tables.size() >= 10);
        // The counter's morning tabs run at their tables as staff orders.
        int staff = 0;
        for (const BoardTable& table : board->value->tables) {
            // Adds 1 for an order from staff and 0 for one from a customer: two staff orders and
            // one guest's give 2.
            for (const BoardOrder& running : table.orders)
                staff += running.origin.fromCustomer ? 0 : 1;
        }
        QVERIFY(staff >= 1);
        const auto choices = m_rig->outcome(m_tables->tableChoices(kRestaurant));
        // The list a waiter chooses from must have as many tables as the board, busy ones
        // included.
        QCOMPARE(choices->value->size(), board->value->tables.size());
    }

    // The seeded guests' orders must read as table orders on the board and in the order's detail.
    void tableOrdersCarryNoDelivery()
    {
        OrdersApi orders(m_rig->client);
        const auto live = m_rig->outcome(orders.orders(kRestaurant));
        QVERIFY(!live->failed());
        int tables = 0;
        for (const Order& order : *live->value) {
            if (order.type != OrderType::table)
                continue;
            // Counted so that the test fails when there is no table order at all; otherwise the
            // loop would pass without checking anything.
            ++tables;
            QVERIFY2(!order.address, qPrintable(order.id));
            QCOMPARE(order.deliveryFeeMinor, 0);
            // With no delivery fee, nothing may be added to the subtotal.
            QCOMPARE(order.totalMinor, order.subtotalMinor);
            QCOMPARE(order.paymentMethod, PaymentMethod::cash);
        }
        QVERIFY(tables >= 1);
    }

    // Places three orders at table 8: a first, a repeat of its key, and one with a new key. The
    // results are then looked up in the counter's open tabs, on the board and among the table
    // choices.
    void aWaitersOrderIsTakenOnceAndJoinsTheOpenTab()
    {
        const auto menu = m_rig->outcome(m_tables->tableMenu(kRestaurant));
        QVERIFY(!menu->value->isEmpty());
        const MenuItem item = menu->value->first();
        const auto first = m_rig->outcome(m_tables->placeTable(kRestaurant, order("op-t-1", "8", item, 2)));
        QVERIFY(!first->failed());
        // Table 8 must have no open tab at the start, so the first order opens one at round 1.
        QVERIFY(!first->value->joined);
        QCOMPARE(first->value->round, 1);
        // The same key again: the same order, nothing new.
        const auto again = m_rig->outcome(m_tables->placeTable(kRestaurant, order("op-t-1", "8", item, 2)));
        // The whole result is compared, so the repeat must still say round 1 and not joined,
        // although the tab is open by now.
        QCOMPARE(*again->value, *first->value);
        const auto more = m_rig->outcome(m_tables->placeTable(kRestaurant, order("op-t-2", "8", item, 1)));
        QVERIFY(more->value->joined);
        // The new key adds a round to the same order: the round goes from 1 to 2 while the order
        // id stays.
        QCOMPARE(more->value->round, 2);
        QCOMPARE(more->value->orderId, first->value->orderId);

        // A counter order the kitchen cooks, on the board as the waiter's order.
        const auto tabs = m_rig->outcome(m_api->orders(kRestaurant, "open"));
        bool found = false;
        for (const PosOrder& open : *tabs->value)
            found = found || open.id == first->value->orderId;
        QVERIFY(found);
        const auto board = m_rig->outcome(m_tables->tableBoard(kRestaurant));
        for (const BoardTable& table : board->value->tables) {
            if (table.label == u"8") {
                QCOMPARE(table.status, TableStatus::occupied);
                // Both rounds belong to one order, so the board shows 1 and not 2.
                QCOMPARE(table.orders.size(), 1);
                QVERIFY(!table.orders.first().origin.fromCustomer);
            }
        }
        const auto choices = m_rig->outcome(m_tables->tableChoices(kRestaurant));
        for (const TableChoice& choice : *choices->value) {
            if (choice.label == u"8")
                QVERIFY(choice.hasOpenTab);
        }

        // The key is new, so the refusal comes from the unknown label 99 and not from a repeat.
        const auto unknown = m_rig->outcome(m_tables->placeTable(kRestaurant, order("op-t-3", "99", item, 1)));
        QCOMPARE(unknown->errorAs<ApiException>()->code(), QStringLiteral("TABLE_NOT_FOUND"));
    }

    // The tables page and the live board show one room: every table in the same state (reserved
    // ones included), each seated table's session holding what runs at it; a waiter's order at a
    // free table seats it on both, at the order's total.
    void tablesPageAndBoardShowOneRoom()
    {
        TablesApi tablesApi(m_rig->client);
        // Reads the page and the board afresh, checks every board table against the page, and
        // returns the page's entry for the label. An empty result means a failed read, a
        // difference at any table, or no such label. It returns an optional because QVERIFY's
        // plain return does not fit a lambda that gives back a value.
        const auto compare = [&](const QString& label) -> std::optional<DineTable> {
            const auto page = m_rig->outcome(tablesApi.board(kRestaurant));
            const auto board = m_rig->outcome(m_tables->tableBoard(kRestaurant));
            if (page->failed() || board->failed()) {
                qWarning() << "unread";
                return std::nullopt;
            }
            std::optional<DineTable> asked;
            for (const BoardTable& live : board->value->tables) {
                // Tables are matched by id, so the two lists may come in different orders.
                const auto same = std::find_if(page->value->tables.cbegin(), page->value->tables.cend(),
                                               [&live](const DineTable& t) { return t.id == live.id; });
                if (same == page->value->tables.cend())
                    return std::nullopt;
                // Three things count as a difference: unlike states, orders running on the board
                // while the session total is not above 0, and an empty table that still has a
                // total. A table empty on both sides with a total of 500 fails on the third.
                if (same->status != live.status || (!live.orders.isEmpty() && same->sessionTotalMinor <= 0) ||
                    (same->status == TableStatus::empty && same->sessionTotalMinor != 0)) {
                    qWarning() << "table" << live.label << "differs";
                    return std::nullopt;
                }
                // The loop goes on after the label is found, so the remaining tables are compared
                // too.
                if (live.label == label)
                    asked = *same;
            }
            return asked;
        };
        const std::optional<DineTable> before = compare(QStringLiteral("6"));
        QVERIFY(before);
        // The table must be free beforehand, because the total compared at the end has to come
        // from the new order alone.
        QCOMPARE(before->status, TableStatus::empty);
        // The table reserved for the evening is reserved on both, not free on the board.
        const std::optional<DineTable> reserved = compare(QStringLiteral("7"));
        QVERIFY(reserved);
        QCOMPARE(reserved->status, TableStatus::reserved);

        const auto menu = m_rig->outcome(m_tables->tableMenu(kRestaurant));
        const auto placed =
            m_rig->outcome(m_tables->placeTable(kRestaurant, order("op-room", "6", menu->value->first(), 2)));
        QVERIFY(!placed->failed());
        const auto tabs = m_rig->outcome(m_api->orders(kRestaurant, "open"));
        // Stays 0 when the order is not among the open tabs, which the check after the loop then
        // catches.
        qint64 total = 0;
        for (const PosOrder& open : *tabs->value) {
            if (open.id == placed->value->orderId)
                total = open.totalMinor;
        }
        QVERIFY(total > 0);
        const std::optional<DineTable> after = compare(QStringLiteral("6"));
        QVERIFY(after);
        QCOMPARE(after->status, TableStatus::occupied);
        // compare allowed table 6 no total while it was empty, so the session total must now equal
        // this one order's.
        QCOMPARE(after->sessionTotalMinor, total);
    }

    // Handles the same bill call twice: the first time clears it, so the second finds nothing to
    // handle.
    void callsAreHandledOnce()
    {
        const auto board = m_rig->outcome(m_tables->tableBoard(kRestaurant));
        QString billTable;
        for (const BoardTable& table : board->value->tables) {
            if (table.status == TableStatus::billRequested)
                billTable = table.id;
        }
        // Without a seeded table waiting for its bill there would be nothing to handle, so the
        // test stops here.
        QVERIFY(!billTable.isEmpty());
        QVERIFY(!m_rig->outcome(m_tables->handleTableRequest(kRestaurant, billTable, "BILL"))->failed());
        const auto twice = m_rig->outcome(m_tables->handleTableRequest(kRestaurant, billTable, "BILL"));
        QCOMPARE(twice->errorAs<ApiException>()->code(), QStringLiteral("REQUEST_NOT_FOUND"));
    }
};

QTEST_GUILESS_MAIN(StandinTableOrdersTest)
#include "standin_table_orders_test.moc"
