// Every reader of a platform number that keeps it in an integer, fed the numbers a broken or
// hostile platform may send: beyond every integer's range, at the edge of int, a text where a
// number belongs, zero and below. Each is held inside its integer's range (the sanitizer of the
// test build stops the test at a conversion that is not), and what the record makes of it is the
// value the screens and the requests then use.
#include "tests/support/memory_preferences.h"
#include "velmora_auth/domain/deletion_records.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/domain/partner_plan.h"
#include "velmora_restaurant/counter/domain/held_cart.h"
#include "velmora_restaurant/counter/domain/hold_summary.h"
#include "velmora_restaurant/kitchen/domain/grouped_item.h"
#include "velmora_restaurant/kitchen/domain/kitchen_tickets.h"
#include "velmora_restaurant/menu/domain/draft_discount.h"
#include "velmora_restaurant/menu/domain/draft_rows.h"
#include "velmora_restaurant/menu/domain/draft_window.h"
#include "velmora_restaurant/orders/data/pending_accepts.h"
#include "velmora_restaurant/shop/domain/weekly_hours.h"

#include <QJsonDocument>
#include <QStringList>
#include <QtTest>

#include <functional>

using namespace velmora;

namespace {

// What a record made of one number, written into its JSON as `number` (a JSON text).
using NumberProbe = std::function<QString(const QByteArray& number)>;

// Takes exactly one JSON value: the text is spliced between brackets, so "1, 2" would parse as two
// elements and only the first would come back. A text that is not JSON gives a null document,
// which the assertion stops in a debug build; without assertions the result is an undefined value.
QJsonValue hostileParse(const QByteArray& json)
{
    // Wrapped in a list so that any JSON value parses.
    const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]");
    Q_ASSERT(document.isArray());
    return document.array().at(0);
}

// `json` with every "@" replaced by the number.
QJsonObject withNumber(const char* json, const QByteArray& number)
{
    // A template may hold several marks, as the two-line cart and two-ticket probes do, and all of
    // them get the same number. The character "@" therefore cannot be used for anything else in a
    // template. A result that is not an object becomes an empty one.
    return hostileParse(QByteArray(json).replace("@", number)).toObject();
}

// An empty list gives an empty text, which is how a weekday that was left out shows differently
// from weekday 0.
QString joinedInts(const QList<int>& values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    return texts.join(u',');
}

const QByteArray kHostileNumbers[] = {"1e308", "-1e308", "\"NaN\"", "3e74", "6.6e97", "2147483648", "-3", "0"};

// The ids i1 and s1 are those named by the held lines in the cart probes, so the quantity is the
// one thing that varies between their rows.
MenuItem heldPizza()
{
    return MenuItem::fromJson(
        hostileParse(R"({"id": "i1", "name": "بيتزا", "sizes": [{"id": "s1", "priceMinor": 800}]})").toObject());
}

// The held cart's lines resumed: their quantities, or how many were left out.
QString resumedLines(const char* held, const QByteArray& number)
{
    // A skip count takes precedence over quantities: if any line is left out, the lines that did
    // resume are not reported. In the two-line probe both lines carry the same number, so they are
    // expected to be resumed together or skipped together.
    Cart cart;
    const int skipped = resumeHeldCart(cart, withNumber(held, number), {heldPizza()});
    QList<int> quantities;
    for (const CartLine& line : cart.lines)
        quantities.append(line.quantity);
    return skipped > 0 ? QStringLiteral("skipped %1").arg(skipped) : joinedInts(quantities);
}

// One row of the table: a reader under test and its eight expected answers. The probe turns its
// result, including a refusal, into a text, so readers of different types share one comparison.
struct NumberRecord
{
    const char* name;
    NumberProbe probe;
    // One per number of kHostileNumbers, in order.
    QStringList expected;
};

// Read each expected list against kHostileNumbers by position. It shows how a reader treats what
// it cannot hold: clamping to a limit, refusing, dropping the value, or using a default. The combo
// component quantity and the hold id are kept as texts, so 1e308 is expected as "1e+308" and the
// text "NaN" passes through unchanged.
QList<NumberRecord> numberRecords()
{
    // The limits are written as texts because probes answer in texts. In an int reader 2147483648
    // becomes 2147483647, whereas a qint64 reader keeps it as it is.
    const QString kIntMax = QString::number(std::numeric_limits<int>::max());
    const QString kIntMin = QString::number(std::numeric_limits<int>::min());
    const QString kLongMax = QString::number(std::numeric_limits<qint64>::max());
    const QString kLongMin = QString::number(std::numeric_limits<qint64>::min());
    return {
        {"reader count",
         [](const QByteArray& n) {
             // The strict reader clamps a number beyond int but throws on a text, so "NaN" is
             // refused instead of counting as 0.
             try {
                 return QString::number(JsonRecordReader(withNumber(R"({"n": @})", n), "probe").count("n"));
             } catch (const JsonReadError&) {
                 return QStringLiteral("refused");
             }
         },
         {kIntMax, kIntMin, "refused", kIntMax, kIntMax, kIntMax, "-3", "0"}},
        {"item discount percent",
         [](const QByteArray& n) {
             // Zero and negative percents give no discount at all, so -1e308 is expected as "none"
             // and not as the lower limit. A text is an error and is reported apart from that.
             try {
                 const std::optional<QJsonObject> kept = discountForUpdate(withNumber(R"({"percent": @})", n), {});
                 // QJsonValue::toInteger() gives 0 for a double that is not an exact qint64, so
                 // the expected maximum shows that the kept object already holds a clamped
                 // integer.
                 return kept ? QString::number(kept->value("percent").toInteger()) : QStringLiteral("none");
             } catch (const JsonReadError&) {
                 return QStringLiteral("refused");
             }
         },
         {kLongMax, "none", "refused", kLongMax, kLongMax, "2147483648", "none", "none"}},
        {"availability weekday",
         [](const QByteArray& n) {
             // A number outside the days of a week is clamped to int and still listed, as -3
             // shows. A text adds no weekday, which leaves the joined list empty.
             return joinedInts(DraftWindow::fromJson(withNumber(R"({"weekdays": [@]})", n)).sortedWeekdays());
         },
         {kIntMax, kIntMin, "", kIntMax, kIntMax, kIntMax, "-3", "0"}},
        {"combo component quantity",
         [](const QByteArray& n) { return DraftComponent::fromJson(withNumber(R"({"quantity": @})", n)).qty; },
         {"1e+308", "-1e+308", "NaN", "3e+74", "6.6e+97", "2147483648", "-3", "0"}},
        {"opening hours weekday",
         [](const QByteArray& n) {
             // The day goes through both conversions, from windows and back to windows, so the
             // expected value is what would be written out again. If no window comes back, at(0)
             // is undefined and the chain of conversions ends in an empty list, so the text row
             // accepts either a missing window or one without days.
             const QJsonArray windows =
                 WeeklyHours::fromWindows(hostileParse("[{\"weekdays\": [" + n + "]}]").toArray()).toWindows();
             QStringList days;
             for (const QJsonValue& day : windows.at(0).toObject().value("weekdays").toArray())
                 days.append(QString::number(day.toInteger()));
             return days.join(u',');
         },
         {kIntMax, kIntMin, "", kIntMax, kIntMax, kIntMax, "-3", "0"}},
        // A line of no units or fewer is never resumed, so never sent again.
        {"held cart line quantity",
         [](const QByteArray& n) {
             // A quantity that is a text counts as 1. A single line may keep the largest int; the
             // limit of 99 shows up when equal lines are joined, in the next record.
             return resumedLines(R"({"lines": [{"itemId": "i1", "sizeId": "s1", "quantity": @}]})", n);
         },
         {kIntMax, "skipped 1", "1", kIntMax, kIntMax, kIntMax, "skipped 1", "skipped 1"}},
        {"held cart of two equal lines",
         [](const QByteArray& n) {
             // Equal lines are joined into one, so a single quantity is expected: two texts count
             // 1 + 1 = 2. Two lines of 2147483647 would overflow int if simply added, and the
             // joined line is expected to stop at 99.
             return resumedLines(R"({"lines": [{"itemId": "i1", "sizeId": "s1", "quantity": @},
                                          {"itemId": "i1", "sizeId": "s1", "quantity": @}]})",
                                 n);
         },
         {"99", "skipped 2", "2", "99", "99", "99", "skipped 2", "skipped 2"}},
        {"hold id",
         [](const QByteArray& n) { return HoldSummary::of(withNumber(R"({"id": @})", n)).id; },
         {"1e+308", "-1e+308", "NaN", "3e+74", "6.6e+97", "2147483648", "-3", "0"}},
        // Summed over two tickets waiting for the same dish.
        {"kitchen dish count",
         [](const QByteArray& n) {
             // Both tickets hold the same Arabic name, so they fall into one group whose quantity
             // is the sum: 2147483648 twice is 4294967296, and -3 twice is -6. The addition itself
             // must stop at the qint64 limits, since two clamped maximums would overflow. A text
             // counts as 0.
             const KitchenTickets answer = KitchenTickets::fromJson(withNumber(R"({"tickets": [
                 {"orderId": "a", "number": 1, "lines": [{"name": {"ar": "شاي"}, "quantity": @}]},
                 {"orderId": "b", "number": 2, "lines": [{"name": {"ar": "شاي"}, "quantity": @}]}]})",
                                                                               n));
             return QString::number(groupSimilar(answer.tickets, u"ar").value(0).quantity);
         },
         {kLongMax, kLongMin, "0", kLongMax, kLongMax, "4294967296", "-6", "0"}},
        {"account deletion forfeit",
         [](const QByteArray& n) {
             // This parser reports a bad field with ApiFormatError, not JsonReadError. Any other
             // exception would leave the probe and fail the row instead of reading as "refused".
             try {
                 return QString::number(
                     DeletionPreviewInfo::parse(withNumber(R"({"forfeitPoints": @})", n), std::nullopt).forfeitPoints);
             } catch (const ApiFormatError&) {
                 return QStringLiteral("refused");
             }
         },
         {kLongMax, kLongMin, "refused", kLongMax, kLongMax, "2147483648", "-3", "0"}},
        {"points loss question",
         [](const QByteArray& n) {
             // Status and ticket stay fixed, so the points alone vary. A text here counts as 0 and
             // the question still exists, whereas the deletion forfeit above refuses the whole
             // answer.
             const std::optional<PointsLossQuestion> question = PointsLossQuestion::parse(
                 withNumber(R"({"status": "CONFIRM_POINTS_LOSS", "ticket": "t", "points": @})", n));
             return QString::number(question->points);
         },
         {kLongMax, kLongMin, "0", kLongMax, kLongMax, "2147483648", "-3", "0"}},
        {"plan trial days",
         [](const QByteArray& n) {
             // The default of 30 days stands in for a text, but not for a number: 0 stays 0 and -3
             // stays -3.
             return QString::number(PartnerPlan::fromJson(withNumber(R"({"trial": {"days": @}})", n)).trialDays);
         },
         {kIntMax, kIntMin, "30", kIntMax, kIntMax, kIntMax, "-3", "0"}},
        {"offer payment validity",
         [](const QByteArray& n) {
             // Same rule as the trial days, with 24 months as the default for a text.
             return QString::number(
                 OfferCatalog::fromJson(withNumber(R"({"paymentValidityMonths": @})", n)).paymentValidityMonths);
         },
         {kIntMax, kIntMin, "24", kIntMax, kIntMax, kIntMax, "-3", "0"}},
        // Kept by this program, yet read back from a file anyone may edit: a day's worth is kept.
        {"pending accept time",
         [](const QByteArray& n) {
             // With keepMs as the second argument of load(), the limit falls exactly at 0: an
             // entry of 0 is kept and one of -3 is dropped. Numbers far above it are kept too, and
             // a text is dropped.
             test::MemoryPreferences store;
             store.values.insert(PendingAccepts::preferenceKey, QString::fromUtf8("{\"o1\": " + n + "}"));
             PendingAccepts pending;
             pending.load(store, PendingAccepts::keepMs);
             return pending.contains("o1") ? QStringLiteral("kept") : QStringLiteral("dropped");
         },
         {"kept", "dropped", "dropped", "kept", "kept", "kept", "dropped", "kept"}},
    };
}

} // namespace

// Lets a test data column hold the std::function. The macro specializes a Qt template, so it has
// to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(NumberProbe)

class HostileNumbersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Crosses every record with every number, giving each pair its own row such as "reader count
    // 1e308", so a failure names both the reader and the input.
    void recordsHoldNumbersInRange_data()
    {
        QTest::addColumn<NumberProbe>("probe");
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QString>("expected");
        for (const NumberRecord& record : numberRecords()) {
            // The loop below indexes kHostileNumbers by the length of the expected list, so a list
            // that is too long would read past the array. A mismatch fails here and adds no
            // further rows; adding a number therefore means extending every record's list.
            QCOMPARE(record.expected.size(), qsizetype(std::size(kHostileNumbers)));
            for (qsizetype i = 0; i < record.expected.size(); ++i)
                QTest::addRow("%s %s", record.name, kHostileNumbers[i].constData())
                    << record.probe << kHostileNumbers[i] << record.expected[i];
        }
    }
    void recordsHoldNumbersInRange()
    {
        QFETCH(NumberProbe, probe);
        QFETCH(QByteArray, number);
        QFETCH(QString, expected);
        // The probe runs here and not while the rows are built, so a failure or a sanitizer stop
        // belongs to the row being run.
        QCOMPARE(probe(number), expected);
    }
};

QTEST_GUILESS_MAIN(HostileNumbersTest)
#include "hostile_numbers_test.moc"
