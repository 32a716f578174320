/*
 * Feeds hand-written server JSON to the readers of the table board, the tables page, the table
 * choice and the order result, and checks the values they return. Each test calls the static
 * fromJson functions directly, so there is no server, no event loop and no shared state. The
 * samples mix odd but accepted input, such as numbers for texts, fractions and nulls, with plain
 * values. The last test takes the opposite side: its rows pair a reader with JSON of a wrong type
 * that has to be refused.
 */
#include "tests/restaurant/counter/records/record_json.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/tables/domain/dine_table.h"
#include "velmora_restaurant/tables/domain/table_board.h"
#include "velmora_restaurant/tables/domain/table_choice.h"
#include "velmora_restaurant/tables/domain/table_order_result.h"

#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;
using velmora::test::parseObject;
using Reader = velmora::test::RecordReader;

class TableBoardRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheTableBoard()
    {
        // One sample holds three orders that differ in origin and completeness, so fields left out
        // of one order are tested beside those given in another.
        const TableBoard board = TableBoard::fromJson(parseObject(R"({
            "notifyWaiterReady": false, "kitchenMode": "PRINT_ONLY",
            "tables": [
              {"id": 3, "label": 5, "seats": 4, "section": null, "status": "BILL_REQUESTED", "waiterRequested": true,
               "orders": [{"orderId": "o-1", "number": 41.2, "status": "PLACED", "minutes": 3,
                           "origin": {"kind": "CUSTOMER"}, "placedById": null, "readyAt": null,
                           "lines": [{"quantity": null, "name": "شاي", "note": "sans sucre", "round": 1}]},
                          {"orderId": 2, "status": "READY", "origin": {"kind": "STAFF", "staffName": "Nadia"},
                           "placedById": "u-9", "lines": [{"quantity": 3, "name": {"fr": "Thé"}}]},
                          {"orderId": 3, "status": "PLACED", "origin": "STAFF"}]},
              {"id": "t2", "label": "Terrasse", "status": "FREE"}]})"));
        QVERIFY(!board.notifyWaiters);
        QVERIFY(board.printOnly);
        QCOMPARE(board.tables.size(), 2);
        const BoardTable& table = board.tables[0];
        // A number is accepted where an id or label is text: 3 becomes "3" and 5 becomes "5".
        QCOMPARE(table.id, QStringLiteral("3"));
        QCOMPARE(table.label, QStringLiteral("5"));
        QCOMPARE(table.status, TableStatus::billRequested);
        QVERIFY(table.waiterRequested);
        // The fraction is dropped, 41.2 giving 41, and the null quantity below counts as 1.
        QCOMPARE(table.orders[0].number, 41);
        QCOMPARE(table.orders[0].lines.first().quantity, 1);
        // A name sent as a plain text has no languages, so asking for French gives that same text.
        // The second order's name is an object keyed by language.
        QCOMPARE(table.orders[0].lines.first().name.pick(u"fr"), QStringLiteral("شاي"));
        // An order that is placed and comes from a customer waits for acceptance.
        QVERIFY(table.orders[0].awaitingAccept());
        QCOMPARE(table.orders[1].origin.staffName, QStringLiteral("Nadia"));
        QVERIFY(!table.orders[1].origin.fromCustomer);
        QCOMPARE(table.orders[1].placedById, QStringLiteral("u-9"));
        // An origin that is not an object stands for a customer.
        QVERIFY(table.orders[2].awaitingAccept());
        QCOMPARE(board.tables[1].status, TableStatus::empty);
        // Without the key the waiters are notified, which is why the sample above has to say false
        // outright.
        QVERIFY(TableBoard::fromJson({}).notifyWaiters);
    }

    // The board and the tables page read a table's state alike: a table is never reserved on one
    // and free on the other.
    void theBoardAndTheTablesPageReadOneState_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<TableStatus>("expected");
        QTest::newRow("reserved") << QJsonValue("RESERVED") << TableStatus::reserved;
        QTest::newRow("occupied") << QJsonValue("OCCUPIED") << TableStatus::occupied;
        QTest::newRow("bill") << QJsonValue("BILL_REQUESTED") << TableStatus::billRequested;
        QTest::newRow("free") << QJsonValue("FREE") << TableStatus::empty;
        // The status is matched exactly, so lower case is unknown, and an unknown or null status
        // reads as a free table instead of an error.
        QTest::newRow("lower case") << QJsonValue("reserved") << TableStatus::empty;
        QTest::newRow("null") << QJsonValue() << TableStatus::empty;
    }

    void theBoardAndTheTablesPageReadOneState()
    {
        QFETCH(QJsonValue, status);
        QFETCH(TableStatus, expected);
        // One object goes to both readers, so any difference between the two results comes from
        // the readers and not from the input.
        const QJsonObject table{
            {"id", "t7"}, {"label", "7"}, {"seats", 6}, {"qrUrl", "https://q/t7"}, {"status", status}};
        QCOMPARE(DineTable::fromJson(table).status, expected);
        QCOMPARE(BoardTable::fromJson(table).status, expected);
    }

    void readsTablesAndTheWaitersResult()
    {
        QCOMPARE(
            TableChoice::fromJson(parseObject(R"({"label": 7, "seats": 4, "hasOpenTab": true, "openNumber": null})")),
            (TableChoice{QStringLiteral("7"), true}));
        // Only a real true opens the tab. The text "true" reads as false and is not refused,
        // unlike a text in place of a number.
        QVERIFY(!TableChoice::fromJson(parseObject(R"({"label": "7", "hasOpenTab": "true"})")).hasOpenTab);
        // A round that is not given counts as 1 and a missing joined as false. In the next case
        // round 2.9 becomes 2, cut and not rounded.
        QCOMPARE(TableOrderResult::fromJson(parseObject(R"({"orderId": 55, "number": 12.0, "tableLabel": 5})")),
                 (TableOrderResult{QStringLiteral("55"), 1, 12, QStringLiteral("5"), false}));
        QCOMPARE(
            TableOrderResult::fromJson(parseObject(R"({"orderId": "o", "number": 3, "round": 2.9, "joined": true})")),
            (TableOrderResult{QStringLiteral("o"), 2, 3, QString(), true}));
    }

    void rejectsValuesOfTheWrongType_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("json");

        // The readers' results are dropped, because these rows are only about whether reading
        // fails.
        const Reader board = [](const QJsonObject& json) { TableBoard::fromJson(json); };
        const Reader choice = [](const QJsonObject& json) { TableChoice::fromJson(json); };
        const Reader result = [](const QJsonObject& json) { TableOrderResult::fromJson(json); };
        QTest::newRow("tables a text") << board << QByteArray(R"({"tables": "x"})");
        QTest::newRow("seats a text") << board << QByteArray(R"({"tables": [{"seats": "4"}]})");
        QTest::newRow("order number a text") << board << QByteArray(R"({"tables": [{"orders": [{"number": "4"}]}]})");
        // The section must be a text, although a label may also come as a number.
        QTest::newRow("choice section a number") << choice << QByteArray(R"({"section": 1})");
        QTest::newRow("result number a text") << result << QByteArray(R"({"number": "12"})");
        // The number has no default: a result without it is refused, whereas a missing round is
        // filled in.
        QTest::newRow("result without number") << result << QByteArray(R"({"orderId": "o"})");
        QTest::newRow("result round a text") << result << QByteArray(R"({"number": 1, "round": "2"})");
        // A wrong type three levels down refuses the whole board, not just that line.
        QTest::newRow("line quantity a text")
            << board << QByteArray(R"({"tables": [{"orders": [{"lines": [{"quantity": "2"}]}]}]})");
    }

    void rejectsValuesOfTheWrongType() { VM_EXPECT_UNREADABLE(); }
};

// Only values are read here, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TableBoardRecordsTest)
#include "table_board_records_test.moc"
