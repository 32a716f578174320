// The finance and sales records read from the platform's answers: defaults, the edges of the
// integer and flag rules, the peak counts by position, names by language, and the percent text.
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/finance/domain/analytics.h"
#include "velmora_restaurant/finance/domain/customers_report.h"
#include "velmora_restaurant/finance/domain/expenses_list.h"
#include "velmora_restaurant/finance/domain/finance_summary.h"
#include "velmora_restaurant/finance/domain/report_reading.h"
#include "velmora_restaurant/finance/domain/sales_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <limits>

using namespace velmora;

namespace {

// A malformed literal does not fail here: fromJson gives a null document, and its object() is an
// empty object. A typo in a test's JSON therefore reads as a record full of defaults, so check the
// literal first when a value is unexpectedly empty.
QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Only a JsonReadError counts as a failed read. Any other exception passes through and fails the
// test, and a record that reads without throwing gives false.
template <class Record> bool readFails(const char* json)
{
    try {
        Record::fromJson(parsed(json));
    } catch (const JsonReadError&) {
        return true;
    }
    return false;
}

// Every entry claims hour 99, which no slot could hold, and carries its own position plus one as
// its count. The count found in a slot thus tells which entry landed there: slot 0 holds 1, slot
// 23 holds 24.
QJsonArray counted(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"hour", 99}, {"ordersCount", i + 1}});
    return list;
}

} // namespace

// Each private slot is a test. QtTest pairs a slot with the one of the same name ending in _data
// and runs it once for each row, so the two names must change together.
class FinanceRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The input counts hundredths of a percent and the text keeps one decimal at most. 1234 is
    // 12.34 and gives 12,3; 1295 is 12.95, rounds to 13.0 and loses its zero decimal.
    void bpTextRoundsHalfUpOnTheMagnitude_data()
    {
        QTest::addColumn<qint64>("bp");
        QTest::addColumn<QString>("text");
        QTest::newRow("1250") << qint64(1250) << "12,5%";
        QTest::newRow("1234") << qint64(1234) << "12,3%";
        QTest::newRow("1295") << qint64(1295) << "13%";
        QTest::newRow("300") << qint64(300) << "3%";
        QTest::newRow("0") << qint64(0) << "0%";
        // The sign follows the rounded figure: 0.04 rounds to zero and prints bare, while -5 is
        // 0.05, rounds up to 0.1 and keeps its minus.
        QTest::newRow("-4 prints no sign") << qint64(-4) << "0%";
        QTest::newRow("-5") << qint64(-5) << "-0,1%";
        QTest::newRow("-125") << qint64(-125) << "-1,3%";
        QTest::newRow("64-bit max") << std::numeric_limits<qint64>::max() << "92233720368547758,1%";
        // The magnitude of the smallest value does not fit in qint64, so negating it directly
        // would overflow. Both extremes end in a remainder of 7 or 8 hundredths and round up to
        // the same digits.
        QTest::newRow("64-bit min") << std::numeric_limits<qint64>::min() << "-92233720368547758,1%";
    }
    void bpTextRoundsHalfUpOnTheMagnitude()
    {
        QFETCH(qint64, bp);
        QFETCH(QString, text);
        QCOMPARE(bpText(bp), std::optional<QString>(text));
        // An absent figure gives no text at all, not an empty string or a zero.
        QCOMPARE(bpText(std::nullopt), std::nullopt);
        // A file for other programs writes a point.
        QCOMPARE(bpText(bp, u"."), std::optional<QString>(QString(text).replace(u',', u'.')));
    }

    void emptySummaryHoldsOnlyDefaults()
    {
        const FinanceSummary summary = FinanceSummary::fromJson({});
        QCOMPARE(summary.from, QString());
        QVERIFY(!summary.canSeeProfit);
        QCOMPARE(summary.current, PeriodTotals{});
        // The comparison above holds whatever the default status is, since both sides share it.
        // This line fixes the actual word.
        QCOMPARE(summary.current.cost.status, QStringLiteral("NONE"));
        // Optional figures stay empty when absent, so a screen can tell an unknown amount from a
        // real zero.
        QVERIFY(!summary.current.avgOrderMinor && !summary.current.netMinor && !summary.current.expensesMinor);
        QVERIFY(!summary.previous && !summary.previousPeriod && !summary.changes);
        QVERIFY(summary.series.isEmpty());
    }

    void summaryReadsNestedFiguresAndThePreviousPeriod()
    {
        // The answer mixes well-formed figures with edge cases: a fractional count, a negative
        // total, an empty list, an unknown key under delivery, and a flag sent as 1. None of them
        // may make the read throw.
        const FinanceSummary summary = FinanceSummary::fromJson(parsed(R"({
            "from": "2025-03-01", "to": "2025-03-07", "canSeeProfit": true,
            "current": {"ordersCount": 12.9, "salesMinor": -250, "expensesByCategory": [],
                        "channels": {"inStore": {"ordersCount": 3}, "byType": {"DELIVERY": {"salesMinor": 900}}},
                        "delivery": {"ownFeesMinor": 400, "ownOrders": 2, "other": "x"},
                        "cost": {"status": "ESTIMATE", "minor": 100, "partial": 1}},
            "previous": {"expensesByCategory": [{"amountMinor": 5}]},
            "previousPeriod": {"from": "2025-02-22"},
            "changes": {"netBp": -125},
            "series": [{"day": "2025-03-01", "netMinor": null}]})"));
        QVERIFY(summary.canSeeProfit);
        // Fractions are cut, not rounded: 12.9 gives 12.
        QCOMPARE(summary.current.ordersCount, 12);
        QCOMPARE(summary.current.salesMinor, -250);
        // An empty list stays a list; an absent one is none.
        QCOMPARE(summary.current.expensesByCategory,
                 std::optional<QList<PeriodTotals::ExpenseSlice>>(QList<PeriodTotals::ExpenseSlice>{}));
        QCOMPARE(summary.current.channels.inStore.ordersCount, 3);
        // The platform nests this channel under byType by its upper-case name, while the record
        // holds it beside inStore.
        QCOMPARE(summary.current.channels.delivery.salesMinor, 900);
        // The fees and the order count are lifted out of the delivery object into fields of the
        // totals, and the text under the unknown key is ignored.
        QCOMPARE(summary.current.ownDeliveryFeesMinor, 400);
        QCOMPARE(summary.current.ownDeliveryOrders, 2);
        QVERIFY(summary.current.cost.isEstimate());
        QVERIFY(!summary.current.cost.partial);
        // A slice sent without a category is filed under OTHER.
        QCOMPARE(summary.previous->expensesByCategory->first().category, QStringLiteral("OTHER"));
        QVERIFY(!summary.previous->expensesByCategory->isEmpty());
        QCOMPARE(*summary.previousPeriod, QStringLiteral("2025-02-22 \u2013 null"));
        QCOMPARE(summary.changes->netBp, std::optional<qint64>(-125));
        QCOMPARE(summary.series.size(), 1);
        // An explicit null counts as absent for an optional figure, not as zero.
        QVERIFY(!summary.series.first().netMinor);
    }

    // Each row puts one value of the wrong JSON type at a different depth. An empty array in place
    // of an object is refused too, although leaving the key out would be accepted.
    void wrongTypesFailTheWholeAnswer_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("count as text") << QByteArray(R"({"current": {"ordersCount": "12"}})");
        QTest::newRow("date as number") << QByteArray(R"({"from": 20250301})");
        QTest::newRow("series element not an object") << QByteArray(R"({"series": [1]})");
        QTest::newRow("channels not an object") << QByteArray(R"({"current": {"channels": []}})");
        QTest::newRow("previous period not an object") << QByteArray(R"({"previousPeriod": "2025"})");
    }
    void wrongTypesFailTheWholeAnswer()
    {
        QFETCH(QByteArray, json);
        // The QByteArray fetched above owns the characters, so the pointer stays valid for the
        // whole read.
        QVERIFY(readFails<FinanceSummary>(json.constData()));
    }

    // A flag that is not JSON true reads as false and never throws, unlike the counts and texts of
    // the wrong type above.
    void flagsAreTrueOnlyForJsonTrue_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("flag");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("text true") << QJsonValue("true") << false;
        QTest::newRow("one") << QJsonValue(1) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("object") << QJsonValue(QJsonObject{}) << false;
    }
    void flagsAreTrueOnlyForJsonTrue()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, flag);
        QCOMPARE(Expense::fromJson({{"hasAttachment", value}}).hasAttachment, flag);
        // The same values go through a second record, nested in a list, so the rule is checked
        // beyond a single reader.
        QCOMPARE(CustomersReport::fromJson({{"topCustomers", QJsonArray{QJsonObject{{"invitedByMe", value}}}}})
                     .topCustomers.first()
                     .invitedByMe,
                 flag);
    }

    // Numbers beyond the field's type stop at its nearest limit. 1e12 would fit the 64-bit amounts
    // but not the int count, so each field needs the limit of its own type.
    void integersAreKeptInRange()
    {
        const Expense expense = Expense::fromJson(parsed(R"({"amountMinor": 1e30, "occurrencesInRange": 1e12,
                                                             "totalInRangeMinor": -1e30})"));
        QCOMPARE(expense.amountMinor, std::numeric_limits<qint64>::max());
        QCOMPARE(expense.occurrencesInRange, std::numeric_limits<int>::max());
        QCOMPARE(expense.totalInRangeMinor, std::numeric_limits<qint64>::min());
        // Cutting goes toward zero, so -12.7 becomes -12 and not -13.
        QCOMPARE(Expense::fromJson(parsed(R"({"amountMinor": -12.7})")).amountMinor, -12);
    }

    void expenseDefaults()
    {
        // An empty object is still a valid expense. The last check shows that an element of
        // another type fails the whole list instead of being skipped.
        const ExpensesList list = ExpensesList::fromJson(parsed(R"({"items": [{}]})"));
        const Expense& e = list.items.first();
        QCOMPARE(e.category, QStringLiteral("OTHER"));
        QCOMPARE(e.recurrence, QStringLiteral("NONE"));
        QVERIFY(!e.recurrenceUntil && !e.note && !e.hasAttachment);
        QCOMPARE(list.totalInRangeMinor, 0);
        QVERIFY(readFails<ExpensesList>(R"({"items": ["x"]})"));
    }

    // The input is deliberately too long in some places and too short in others. Surplus entries
    // are dropped and missing ones stay zero, so the fixed tables of 24 hours and 7 weekdays are
    // never overrun.
    void peakCountsGoByPosition()
    {
        QJsonArray matrix;
        // A short row with a fraction and a null: they read as 2 and 0, and the columns after them
        // stay 0.
        matrix.append(QJsonArray{1, 2.9, QJsonValue(QJsonValue::Null)});
        QJsonArray longRow;
        for (int i = 0; i < 30; ++i)
            longRow.append(i);
        matrix.append(longRow);
        // A null row is accepted and leaves zeros, whereas the number 5 as a row is refused below.
        matrix.append(QJsonValue(QJsonValue::Null));
        const Analytics a = Analytics::fromJson(
            {{"peak", QJsonObject{{"hours", counted(30)}, {"weekdays", counted(5)}, {"matrix", matrix}}}});
        QCOMPARE(a.hours[0], 1);
        // The 24th entry carries 24. The six entries after it have no slot.
        QCOMPARE(a.hours[23], 24);
        QCOMPARE(a.weekdays[4], 5);
        QCOMPARE(a.weekdays[5], 0);
        QCOMPARE(a.weekdays[6], 0);
        QCOMPARE(a.matrix[0][1], 2);
        QCOMPARE(a.matrix[0][2], 0);
        QCOMPARE(a.matrix[0][23], 0);
        QCOMPARE(a.matrix[1][23], 23);
        QCOMPARE(a.matrix[6][0], 0);
        // Position is lenient but type is not: a row must be an array, a cell a number, and an
        // hour entry an object.
        QVERIFY(readFails<Analytics>(R"({"peak": {"matrix": [5]}})"));
        QVERIFY(readFails<Analytics>(R"({"peak": {"matrix": [["x"]]}})"));
        QVERIFY(readFails<Analytics>(R"({"peak": {"hours": [3]}})"));
    }

    void namesKeepOnlyTexts()
    {
        // A name in a language that is not text is skipped instead of failing the read, which
        // leaves only the French one here.
        const Analytics a = Analytics::fromJson(
            parsed(R"({"topItems": [{"name": {"fr": "Chorba", "ar": 5}, "itemId": "i1"}, {"name": {}}],
                       "categories": [{}]})"));
        // Each language asked for, even one the name lacks, falls back to the one text that is
        // left.
        for (const char* lang : {"ar", "fr", "en", "de"})
            QCOMPARE(a.topItems.first().nameIn(QString::fromLatin1(lang)), QStringLiteral("Chorba"));
        QCOMPARE(a.topItems.at(1).nameIn("fr"), QString());
        // A category without a name shows an em dash, while the item without one above gives an
        // empty text.
        QCOMPARE(a.categories.first().category, QStringLiteral("\u2014"));
        // The fallback also reaches a language outside the ones asked for in the loop.
        QCOMPARE(Analytics::ItemStat::fromJson(parsed(R"({"name": {"tr": "Çorba"}})")).nameIn("en"),
                 QStringLiteral("Çorba"));
        // The leniency covers the texts inside a name only: a number as the item's id still fails.
        QVERIFY(readFails<Analytics>(R"({"topItems": [{"itemId": 4}]})"));
    }

    void salesReportDefaultsAndNames()
    {
        const SalesReport empty = SalesReport::fromJson({});
        QCOMPARE(empty.group, QStringLiteral("day"));
        QCOMPARE(empty.totals, SalesReport::Totals{});
        // With no average sent the field stays empty, so it is not taken for an average of zero.
        QVERIFY(!empty.totals.avgOrderMinor);
        const SalesReport report = SalesReport::fromJson(parsed(R"({
            "totals": {"avgOrderMinor": null, "ordersCount": null, "salesMinor": -12.7},
            "periods": [{"start": null, "ordersCount": 12.7}],
            "topItems": [{"name": {"fr": "Bourek", "en": 3}, "quantity": 2}, {"name": {"tr": "Çorba"}}]})"));
        // The same null reads differently by field: the optional average stays empty, while the
        // plain order count becomes 0.
        QVERIFY(!report.totals.avgOrderMinor);
        QCOMPARE(report.totals.ordersCount, 0);
        QCOMPARE(report.totals.salesMinor, -12);
        QCOMPARE(report.periods.first().ordersCount, 12);
        QCOMPARE(report.topItems.first().nameIn("ar"), QStringLiteral("Bourek"));
        // The number under "en" is passed over, and the French text stands in for it.
        QCOMPARE(report.topItems.first().nameIn("en"), QStringLiteral("Bourek"));
        // Unlike the analytics' items, a name in no known language is not shown.
        QCOMPARE(report.topItems.at(1).nameIn("en"), QString());
        QVERIFY(readFails<SalesReport>(R"({"totals": []})"));
        QVERIFY(readFails<SalesReport>(R"({"group": 7})"));
        // The name must be an object of languages; a bare text is refused, unlike a wrong value
        // inside that object.
        QVERIFY(readFails<SalesReport>(R"({"topItems": [{"name": "x"}]})"));
    }
};

// The records need no window, so the runner starts a QCoreApplication only. The moc include below
// is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(FinanceRecordsTest)
#include "finance_records_test.moc"
