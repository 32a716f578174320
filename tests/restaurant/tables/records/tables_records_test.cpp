// The dine-in table records as the platform writes them, and the file name a table's QR code is
// saved under.
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/tables/domain/table_qr_file_name.h"
#include "velmora_restaurant/tables/domain/table_stats.h"
#include "velmora_restaurant/tables/domain/tables_board.h"

#include <QJsonArray>
#include <QtTest>

using namespace velmora;

namespace {

// The smallest record the tests build on. The tests add or replace single keys, so a key missing
// here, such as status or waiterRequested, is also how the default for an absent value gets
// checked.
QJsonObject table()
{
    return {{"id", "t1"}, {"label", "12"}, {"seats", 4}, {"qrUrl", "https://menu.test/t/abc"}};
}

// Takes the object by value, so the caller's copy stays as it was. insert replaces a key that is
// already there: with(table(), "seats", "4") turns the number 4 into a text.
QJsonObject with(QJsonObject json, const QString& key, const QJsonValue& value)
{
    json.insert(key, value);
    return json;
}

} // namespace

class TablesRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsATableAsThePlatformWritesIt()
    {
        QJsonObject json = table();
        // Replaces the 4 from table(). The fraction is cut, not rounded: 4.9 must read as 4 seats.
        json.insert("seats", 4.9);
        json.insert("section", "Terrasse");
        json.insert("status", "RESERVED");
        json.insert("reservedAt", "2026-12-15T19:30:00Z");
        json.insert("reservedParty", 5);
        json.insert("sessionOrders", 2);
        // A null count reads as 0, the same as a missing one, while a count sent as text fails the
        // read, as the board rows further down check.
        json.insert("pendingOrders", QJsonValue::Null);
        const DineTable read = DineTable::fromJson(json);
        QCOMPARE(read.seats, 4);
        QCOMPARE(read.section, std::optional<QString>("Terrasse"));
        QCOMPARE(read.status, TableStatus::reserved);
        // Compared in UTC, so the result does not depend on the time zone of the machine; the next
        // check then pins that the record itself holds local time.
        QCOMPARE(read.reservedAt->toUTC(), QDateTime(QDate(2026, 12, 15), QTime(19, 30), Qt::UTC));
        QCOMPARE(read.reservedAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(read.reservedParty, std::optional<int>(5));
        QCOMPARE(read.sessionTotalMinor, 0);
        QVERIFY(!read.waiterRequested);
        QCOMPARE(read.pendingOrders, 0);
        QVERIFY(!read.awaitingAcceptance());
        // The same record with 1.7 pending orders: the fraction is cut to 1, which is enough to
        // await acceptance, where null left it at 0.
        QVERIFY(DineTable::fromJson(with(json, "pendingOrders", 1.7)).awaitingAcceptance());
    }

    // Each row replaces one key and states both results, so a loose value in one field must leave
    // the other at its default. Only a JSON true raises the waiter flag, and statuses match in
    // capitals only; other values fall back instead of failing the read.
    void looseValuesReadAsTheirDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<TableStatus>("status");
        QTest::addColumn<bool>("waiter");
        QTest::newRow("waiter as text") << "waiterRequested" << QJsonValue("true") << TableStatus::empty << false;
        QTest::newRow("waiter as 1") << "waiterRequested" << QJsonValue(1) << TableStatus::empty << false;
        QTest::newRow("waiter called") << "waiterRequested" << QJsonValue(true) << TableStatus::empty << true;
        QTest::newRow("lower-case status") << "status" << QJsonValue("occupied") << TableStatus::empty << false;
        QTest::newRow("null status") << "status" << QJsonValue(QJsonValue::Null) << TableStatus::empty << false;
        QTest::newRow("bill") << "status" << QJsonValue("BILL_REQUESTED") << TableStatus::billRequested << false;
        QTest::newRow("occupied") << "status" << QJsonValue("OCCUPIED") << TableStatus::occupied << false;
    }
    void looseValuesReadAsTheirDefault()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(TableStatus, status);
        QFETCH(bool, waiter);
        const DineTable read = DineTable::fromJson(with(table(), key, value));
        QCOMPARE(read.status, status);
        QCOMPARE(read.waiterRequested, waiter);
    }

    void aWrongMemberFailsTheWholeBoard_data()
    {
        QTest::addColumn<QJsonObject>("board");
        // The bad table comes second, behind a good one, so a reader that kept the good entries
        // and skipped the bad one would not throw and the row would fail.
        const auto boardOf = [](const QJsonObject& bad) { return QJsonObject{{"tables", QJsonArray{table(), bad}}}; };
        QJsonObject noCode = table();
        noCode.remove("qrUrl");
        QTest::newRow("no QR URL") << boardOf(noCode);
        QTest::newRow("seats as text") << boardOf(with(table(), "seats", "4"));
        QTest::newRow("label as number") << boardOf(with(table(), "label", 12));
        QTest::newRow("session orders as text") << boardOf(with(table(), "sessionOrders", "2"));
        QTest::newRow("pending orders as text") << boardOf(with(table(), "pendingOrders", "1"));
        // A reservation time that cannot be parsed throws; it is not taken for a table without a
        // reservation.
        QTest::newRow("malformed reservation") << boardOf(with(table(), "reservedAt", "tonight"));
        QTest::newRow("no tables") << QJsonObject{{"sections", QJsonArray{}}};
        // The list of tables is present and empty, so only the number among the sections can cause
        // the failure.
        QTest::newRow("section not a text") << QJsonObject{{"tables", QJsonArray{}}, {"sections", QJsonArray{1}}};
    }
    void aWrongMemberFailsTheWholeBoard()
    {
        QFETCH(QJsonObject, board);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, TablesBoard::fromJson(board));
    }

    void boardKeepsOrderAndStatsNeedEveryFigure()
    {
        // The ids arrive as "b" then "a", so any sorting by id would show. Null sections read as
        // an empty list, whereas a missing list of tables throws.
        const TablesBoard board =
            TablesBoard::fromJson({{"tables", QJsonArray{with(table(), "id", "b"), with(table(), "id", "a")}},
                                   {"sections", QJsonValue::Null}});
        QCOMPARE(board.tables.size(), 2);
        QCOMPARE(board.tables.first().id, QString("b"));
        QVERIFY(board.sections.isEmpty());

        // The average is cut from 92000.7 to 92000. The figures have no default: with signups
        // removed the read throws, so that a gap is not shown as a zero.
        const QJsonObject stats{{"ordersToday", 3}, {"signups", 1}, {"averageInvoiceMinor", 92000.7}};
        QCOMPARE(TableStats::fromJson(stats), (TableStats{3, 1, 92000}));
        QJsonObject partial = stats;
        partial.remove("signups");
        QVERIFY_THROWS_EXCEPTION(JsonReadError, TableStats::fromJson(partial));
    }

    void qrFileNameHoldsASafeLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "12"
                               << "table-12-qr.png";
        QTest::newRow("path separator") << "A/1"
                                        << "table-A_1-qr.png";
        QTest::newRow("back slash") << "A\\1"
                                    << "table-A_1-qr.png";
        QTest::newRow("dots only") << ".."
                                   << "table-qr.png";
        QTest::newRow("colon") << "T:5"
                               << "table-T_5-qr.png";
        // Each refused character gives its own underscore, so the carriage return and the line
        // feed leave two.
        QTest::newRow("line breaks") << "a\r\nb"
                                     << "table-a__b-qr.png";
        // Replacing one by one gives "_a___b___"; the underscores at both ends are then dropped,
        // which leaves "a___b".
        QTest::newRow("refused by Windows") << "<a>|\"b\"?*"
                                            << "table-a___b-qr.png";
        QTest::newRow("blanks and dots around") << " . Patio 2. "
                                                << "table-Patio 2-qr.png";
        // The three characters become underscores, all of which are dropped from the ends. With no
        // label left its hyphen goes too, so the name is not "table--qr.png".
        QTest::newRow("nothing but refused") << "/\\:"
                                             << "table-qr.png";
        QTest::newRow("arabic") << u"طاولة ٣"_qs << u"table-طاولة ٣-qr.png"_qs;
        QTest::newRow("long") << QString(100, 'x') << "table-" + QString(kQrFileLabelMax, 'x') + "-qr.png";
        // The emoji takes two UTF-16 units, and only the first fits under the limit. A plain cut
        // would leave half a pair in the name, so the whole character is dropped and the label
        // ends one unit short.
        QTest::newRow("cut before a surrogate pair")
            << QString(kQrFileLabelMax - 1, 'x') + u"😀"_qs << "table-" + QString(kQrFileLabelMax - 1, 'x') + "-qr.png";
    }
    void qrFileNameHoldsASafeLabel()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QCOMPARE(tableQrFileName(label), name);
    }
};

QTEST_GUILESS_MAIN(TablesRecordsTest)
#include "tables_records_test.moc"
