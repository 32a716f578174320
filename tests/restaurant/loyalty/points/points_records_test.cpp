// The points records as the platform sends them: the reference of a history line read into its
// service and short reference, the kinds compared case and all, the optional members of the summary
// and the withdrawal status, and the faults that fail a whole answer. With them the texts of amounts
// and error codes and the reference made for an action.
#include "tests/support/manual_clock.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/loyalty/domain/points_entry.h"
#include "velmora_restaurant/loyalty/domain/points_form.h"
#include "velmora_restaurant/loyalty/domain/points_reference.h"
#include "velmora_restaurant/loyalty/domain/points_summary.h"
#include "velmora_restaurant/loyalty/domain/withdrawal_status.h"
#include "velmora_restaurant/loyalty/l10n/points_texts.h"

#include <QRegularExpression>
#include <QtTest>

#include <span>

using namespace velmora;

// Checks how points records are read from JSON, how the form's input is judged, and which texts
// and references come out. The reading tests start from one valid history line and change members
// of it, so a failure points at the member that was touched. Input and expected values sit in
// _data tables, and the declarations let the enums and the optional text serve as column types.
// Display texts are compared with their invisible direction marks included. Nothing here needs a
// server; the one test that depends on time gets a manual clock.
Q_DECLARE_METATYPE(velmora::PointsService)
Q_DECLARE_METATYPE(velmora::PointsEntryKind)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(velmora::PointsAction)
Q_DECLARE_METATYPE(velmora::PointsForm::Fault)

namespace {

// The Unicode marks that open a left-to-right isolate and close it again; they keep an amount or a
// date in order inside Arabic text. They are invisible in a failure message, so two texts that
// look alike there may differ in just these.
const QString kLtr = QStringLiteral("\u2066");
const QString kPop = QStringLiteral("\u2069");

// Builds a history line that reads without error when given a usable reference and type. Tests
// that spoil or replace a member rely on the others being valid, or a refusal could come from the
// wrong one.
QJsonObject entryJson(const QJsonValue& reference, const QJsonValue& type = QStringLiteral("REWARD_GRANT"))
{
    return QJsonObject{{"postingId", 7},
                       {"type", type},
                       {"reference", reference},
                       {"amountMinor", 1250},
                       {"createdAt", "2026-12-14T09:30:00Z"}};
}

} // namespace

class PointsRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Two forms are understood. "absent:" followed by a reference belongs to an order, and "op:"
    // is followed by a service and then a reference, with colons between. The reference is cut to
    // eight characters, and an empty one counts as none.
    void referenceParsing_data()
    {
        QTest::addColumn<QJsonValue>("reference");
        QTest::addColumn<PointsService>("service");
        QTest::addColumn<std::optional<QString>>("shortReference");
        using S = PointsService;
        // A typed empty optional, because std::nullopt has a type of its own and would not fit the
        // column.
        const std::optional<QString> none;
        QTest::newRow("missing") << QJsonValue() << S::unknown << none;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << S::unknown << none;
        QTest::newRow("absent, empty") << QJsonValue("absent:") << S::order << none;
        // Cut to the first eight characters: 123456789012 becomes 12345678. The shorter 42 in the
        // next row stays whole.
        QTest::newRow("absent, twelve digits")
            << QJsonValue("absent:123456789012") << S::order << std::optional<QString>("12345678");
        QTest::newRow("absent, short") << QJsonValue("absent:42") << S::order << std::optional<QString>("42");
        QTest::newRow("op trip alone") << QJsonValue("op:trip") << S::trip << none;
        QTest::newRow("op trip, empty second") << QJsonValue("op:trip:") << S::trip << none;
        // The reference ends at the next colon, so ":rest:more" is ignored, and the ten letters
        // left are then cut to abcdefgh.
        QTest::newRow("op stay, ten letters and more")
            << QJsonValue("op:stay:abcdefghij:rest:more") << S::stay << std::optional<QString>("abcdefgh");
        QTest::newRow("op order") << QJsonValue("op:order:A1") << S::order << std::optional<QString>("A1");
        QTest::newRow("op delivery") << QJsonValue("op:delivery:D9") << S::delivery << std::optional<QString>("D9");
        // A service that is not recognised does not cost the line its reference: the service is
        // unknown but 42 is kept. The next row shows that the service is compared case and all, so
        // TRIP is not trip.
        QTest::newRow("op unknown service")
            << QJsonValue("op:laundry:42") << S::unknown << std::optional<QString>("42");
        QTest::newRow("op service in capitals")
            << QJsonValue("op:TRIP:42") << S::unknown << std::optional<QString>("42");
        // The word order counts only as the second part after "op:". At the start it is an unknown
        // beginning, and then not even the 123 is kept.
        QTest::newRow("other beginning") << QJsonValue("order:123") << S::unknown << none;
        QTest::newRow("empty") << QJsonValue("") << S::unknown << none;
    }
    void referenceParsing()
    {
        QFETCH(QJsonValue, reference);
        QJsonObject json = entryJson(reference);
        if (reference.isUndefined())
            json.remove("reference");
        const PointsEntry entry = PointsEntry::fromJson(json);
        QTEST(entry.service, "service");
        QTEST(entry.shortReference, "shortReference");
    }

    // A type that is not recognised, in another case, null or empty reads as other, so a new kind
    // sent by the platform does not fail the history. A type that is not a text at all does fail,
    // as faultsFailTheRecord shows.
    void kinds_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<PointsEntryKind>("kind");
        using K = PointsEntryKind;
        QTest::newRow("grant") << QJsonValue("REWARD_GRANT") << K::earned;
        QTest::newRow("grant, other case") << QJsonValue("reward_grant") << K::other;
        QTest::newRow("grant, mixed case") << QJsonValue("Reward_Grant") << K::other;
        QTest::newRow("redeem") << QJsonValue("POINTS_REDEEM") << K::redeem;
        QTest::newRow("gift") << QJsonValue("POINTS_GIFT") << K::gift;
        QTest::newRow("payout") << QJsonValue("PAYOUT") << K::payout;
        QTest::newRow("reversal") << QJsonValue("REVERSAL") << K::reversal;
        QTest::newRow("compensation") << QJsonValue("COMPENSATION") << K::compensation;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << K::other;
        QTest::newRow("empty") << QJsonValue("") << K::other;
    }
    void kinds()
    {
        QFETCH(QJsonValue, type);
        QTEST(PointsEntry::fromJson(entryJson("op:order:1", type)).kind, "kind");
    }

    // Covers the number and time members, with the optional reference number both present and
    // null.
    void entryMembers()
    {
        QJsonObject json = entryJson("absent:9", "COMPENSATION");
        // Fractions are cut toward zero, for negative numbers too: 12.9 gives 12 and -500.7 gives
        // -500, where rounding down would give -501.
        json.insert("postingId", 12.9);
        json.insert("amountMinor", -500.7);
        json.insert("refNumber", 1042);
        const PointsEntry entry = PointsEntry::fromJson(json);
        QCOMPARE(entry.postingId, 12);
        QCOMPARE(entry.amountMinor, -500);
        QCOMPARE(entry.refNumber, std::optional<qint64>(1042));
        QCOMPARE(entry.createdAt, QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC));
        json.insert("refNumber", QJsonValue::Null);
        QVERIFY(!PointsEntry::fromJson(json).refNumber);
        // Without an offset the time is the machine's local time.
        json.insert("createdAt", "2026-12-14T09:30:00");
        QCOMPARE(PointsEntry::fromJson(json).createdAt, QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::LocalTime));
    }

    // Each row replaces one member of a valid line, and the read must throw instead of filling in
    // a default. The last two rows mark the limits of what is lenient: an unknown text is accepted
    // as a type but a number is not, and a null reference number is accepted but a text is not,
    // even one made of digits.
    void faultsFailTheRecord_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("no posting id") << "postingId" << QJsonValue();
        QTest::newRow("posting id as text") << "postingId" << QJsonValue("7");
        QTest::newRow("no amount") << "amountMinor" << QJsonValue();
        QTest::newRow("no time") << "createdAt" << QJsonValue();
        QTest::newRow("a time that does not parse") << "createdAt" << QJsonValue("yesterday");
        QTest::newRow("a number for a type") << "type" << QJsonValue(3);
        QTest::newRow("a text for a reference number") << "refNumber" << QJsonValue("12");
    }
    void faultsFailTheRecord()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = entryJson("op:order:1");
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, PointsEntry::fromJson(json));
    }

    void summary()
    {
        const PointsSummary full =
            PointsSummary::fromJson(QJsonObject{{"pointsMinor", 152050.9},
                                                {"pendingPointsMinor", 3000},
                                                {"customers", QJsonObject{{"total", 48}, {"active", 19}}},
                                                {"other", "ignored"}});
        // The braces hold points, pending points, all customers and active customers, in that
        // order. The fraction of 152050.9 is cut, and a member the summary does not know is
        // ignored.
        QCOMPARE(full, (PointsSummary{152050, 3000, 48, 19}));
        // Without "customers", null, or with its members missing: both counts are 0.
        for (const QJsonValue& customers : {QJsonValue(), QJsonValue(QJsonValue::Null), QJsonValue(QJsonObject())}) {
            // The pending points are 10 and the rest 0, so a value read into the wrong member
            // would show.
            QJsonObject json{{"pointsMinor", 0}, {"pendingPointsMinor", 10}};
            if (!customers.isUndefined())
                json.insert("customers", customers);
            QCOMPARE(PointsSummary::fromJson(json), (PointsSummary{0, 10, 0, 0}));
        }
        // Only the customers are optional: without the pending points the summary fails, and so
        // does an amount sent as a text.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, PointsSummary::fromJson(QJsonObject{{"pointsMinor", 1}}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 PointsSummary::fromJson(QJsonObject{{"pointsMinor", "1"}, {"pendingPointsMinor", 0}}));
    }

    // An empty object is a valid status and equals a default-made one, so each member has a
    // default. Members that are present must still have the right type.
    void withdrawals()
    {
        // {}: closed, no limit, nothing to ask for, no requests.
        QCOMPARE(WithdrawalStatus::fromJson(QJsonObject()), WithdrawalStatus());
        QVERIFY(!WithdrawalStatus::fromJson(QJsonObject()).remainingLimitMinor);
        // The limit is 0 while the balance is 45000, so neither can be mistaken for the other.
        const WithdrawalStatus status = WithdrawalStatus::fromJson(
            QJsonObject{{"enabled", true},
                        {"remainingLimitMinor", 0},
                        {"balanceMinor", 45000},
                        {"requests", QJsonArray{QJsonObject{{"id", "w2"},
                                                            {"amountMinor", 20000},
                                                            {"status", "PENDING"},
                                                            {"createdAt", "2026-12-10T08:00:00Z"}},
                                                QJsonObject{{"id", "w1"},
                                                            {"amountMinor", 10000},
                                                            {"status", "PAID"},
                                                            {"createdAt", "2026-11-02T08:00:00Z"}}}}});
        QVERIFY(status.enabled);
        // A limit of 0 is a limit, not "no limit".
        QCOMPARE(status.remainingLimitMinor, std::optional<qint64>(0));
        QCOMPARE(status.balanceMinor, 45000);
        QCOMPARE(status.requests.size(), 2);
        // The requests keep the order in which they were sent, here the newer one first.
        QCOMPARE(status.requests.at(0).id, QStringLiteral("w2"));
        // A pending request is recognised by being neither paid nor rejected.
        QVERIFY(!status.requests.at(0).isPaid() && !status.requests.at(0).isRejected());
        QVERIFY(status.requests.at(1).isPaid());
        // One request with a time that does not parse fails the whole status; the bad request is
        // not skipped.
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError,
            WithdrawalStatus::fromJson(QJsonObject{
                {"requests",
                 QJsonArray{QJsonObject{{"id", "w1"}, {"amountMinor", 1}, {"createdAt", "x"}, {"status", "PAID"}}}}}));
        // The text "yes" is not taken for true, although leaving "enabled" out is accepted and
        // reads as closed.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, WithdrawalStatus::fromJson(QJsonObject{{"enabled", "yes"}}));
    }

    // The amount is typed in whole points with a comma or a point and at most two decimals, and
    // comes out in minor units: 2,5 gives 250. Blanks are removed even inside the number, so " 1,
    // 5 " is read as 1,5 and gives 150.
    void formChecks_data()
    {
        QTest::addColumn<PointsAction>("action");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<PointsForm::Fault>("fault");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<QString>("sentPhone");
        using A = PointsAction;
        using F = PointsForm::Fault;
        QTest::newRow("comma") << A::redeem << "2,5"
                               << "" << F::none << qint64(250) << "";
        QTest::newRow("point") << A::redeem << "2.5"
                               << "" << F::none << qint64(250) << "";
        QTest::newRow("blanks") << A::redeem << " 1, 5 "
                                << "" << F::none << qint64(150) << "";
        QTest::newRow("three decimals") << A::redeem << "2,505"
                                        << "" << F::badAmount << qint64(0) << "";
        QTest::newRow("letters") << A::redeem << "2a"
                                 << "" << F::badAmount << qint64(0) << "";
        QTest::newRow("zero") << A::redeem << "0,00"
                              << "" << F::badAmount << qint64(0) << "";
        QTest::newRow("negative") << A::redeem << "-5"
                                  << "" << F::badAmount << qint64(0) << "";
        // The maximum itself is allowed: 10 is 1000 minor units and passes, while 10,01 is 1001
        // and is refused. That refusal has its own fault, apart from an amount that cannot be
        // read.
        QTest::newRow("the maximum") << A::withdraw << "10"
                                     << "" << F::none << qint64(1000) << "";
        QTest::newRow("above the maximum") << A::withdraw << "10,01"
                                           << "" << F::aboveMaximum << qint64(0) << "";
        // Only the blanks around the number are removed; those between the digits are sent as
        // typed.
        QTest::newRow("eight digits with blanks") << A::gift << "1"
                                                  << " 05 55 12 34 " << F::none << qint64(100) << "05 55 12 34";
        // The plus does not make up for a missing digit: seven digits with a plus are refused,
        // where the eight digits of the row above pass.
        QTest::newRow("plus and seven digits") << A::gift << "1"
                                               << "+5551234" << F::badPhone << qint64(0) << "";
        // "12" would be no phone number for a gift, but for another action it is neither checked
        // nor sent, so the phone comes out empty.
        QTest::newRow("phone ignored but for gifts") << A::redeem << "1"
                                                     << "12" << F::none << qint64(100) << "";
    }
    // The maximum is 1000 minor units throughout.
    void formChecks()
    {
        QFETCH(PointsAction, action);
        QFETCH(QString, amount);
        QFETCH(QString, phone);
        QFETCH(PointsForm::Fault, fault);
        const PointsForm::Checked checked = PointsForm::check(action, amount, phone, 1000);
        QCOMPARE(checked.fault, fault);
        // A refused input is judged by its fault alone. The 0 and the empty phone in those rows
        // only fill the columns and are not expected values.
        if (fault == PointsForm::Fault::none) {
            QTEST(checked.amountMinor, "minor");
            QTEST(checked.phone, "sentPhone");
        }
    }

    // An amount is shown as minor units divided by 100, with a decimal comma in every language and
    // no decimals when it is whole: 250 gives 2,50 and 300 gives 3. The Arabic word stays the same
    // for 1, 2, 3 and 15. The number alone is wrapped in the direction marks, and the unit stands
    // outside them.
    void pointsText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<QString>("text");
        QTest::newRow("250 en") << "en" << qint64(250) << kLtr + "2,50" + kPop + " pts";
        QTest::newRow("300 fr") << "fr" << qint64(300) << kLtr + "3" + kPop + " pts";
        QTest::newRow("300 ar") << "ar" << qint64(300) << kLtr + "3" + kPop + QString::fromUtf8(" نقطة");
        QTest::newRow("100 ar") << "ar" << qint64(100) << kLtr + "1" + kPop + QString::fromUtf8(" نقطة");
        QTest::newRow("200 ar") << "ar" << qint64(200) << kLtr + "2" + kPop + QString::fromUtf8(" نقطة");
        QTest::newRow("1500 ar") << "ar" << qint64(1500) << kLtr + "15" + kPop + QString::fromUtf8(" نقطة");
        QTest::newRow("250 ar") << "ar" << qint64(250) << kLtr + "2,50" + kPop + QString::fromUtf8(" نقطة");
        // Thousands are set apart by U+202F, the narrow no-break space, so the number does not
        // break across lines: 1500000 minor units are 15000 points.
        QTest::newRow("1500000 en") << "en" << qint64(1500000) << kLtr + "15\u202F000" + kPop + " pts";
        // The left-to-right mark U+200E comes before the minus sign and keeps it in front of the
        // digit.
        QTest::newRow("-500 en") << "en" << qint64(-500) << kLtr + "\u200E-5" + kPop + " pts";
    }
    void pointsText()
    {
        QFETCH(QString, language);
        QFETCH(qint64, minor);
        QTEST(points_page::pointsText(language, minor), "text");
    }

    // Codes are compared case and all, so "network" gets the general text while "NETWORK" has its
    // own. The two codes for an unapproved and an inactive business share one text, and a code
    // without an entry, BUSY among them, falls back to the general one.
    void errorTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("english");
        QTest::newRow("network") << "NETWORK"
                                 << "Cannot reach the server. Make sure it is running.";
        QTest::newRow("balance") << "INSUFFICIENT_BALANCE"
                                 << "Insufficient balance for this operation.";
        QTest::newRow("recipient") << "RECIPIENT_NOT_FOUND"
                                   << "No active account with this number.";
        QTest::newRow("phone") << "INVALID_PHONE"
                               << "Enter a valid phone number.";
        QTest::newRow("not approved") << "ORGANIZATION_NOT_APPROVED"
                                      << "The business is not approved or not active.";
        QTest::newRow("not active") << "ORGANIZATION_NOT_ACTIVE"
                                    << "The business is not approved or not active.";
        QTest::newRow("disabled") << "WITHDRAWAL_DISABLED"
                                  << "Cash withdrawal is not open for your account.";
        QTest::newRow("limit") << "WITHDRAWAL_LIMIT"
                               << "The amount exceeds the allowed withdrawal limit.";
        QTest::newRow("pending") << "WITHDRAWAL_PENDING"
                                 << "You already have a pending withdrawal request.";
        QTest::newRow("validation") << "VALIDATION"
                                    << "Enter a valid amount above zero.";
        QTest::newRow("busy") << "BUSY"
                              << "An unexpected error occurred.";
        QTest::newRow("other") << "HTTP_500"
                               << "An unexpected error occurred.";
        QTest::newRow("case differs") << "network"
                                      << "An unexpected error occurred.";
    }
    void errorTexts()
    {
        QFETCH(QString, code);
        QTEST(points_page::pointsErrorText(u"en", code), "english");
        // In Arabic only the presence of a text is checked, so a change of wording there does not
        // fail this test.
        QVERIFY(!points_page::pointsErrorText(u"ar", code).isEmpty());
    }

    void historyLineTexts()
    {
        // The reading already cuts the reference to ABCDEFGH, and the suffix below prints it as it
        // finds it.
        PointsEntry entry = PointsEntry::fromJson(entryJson("op:stay:ABCDEFGHIJ"));
        QCOMPARE(points_page::entryTitle(u"en", entry), QStringLiteral("Points from: stay booking"));
        QCOMPARE(points_page::entryTitle(u"fr", entry), QStringLiteral("Points de : réservation de séjour"));
        // The separating dot stands outside the isolate, and a left-to-right mark precedes the #
        // so that it stays ahead of the reference.
        QCOMPARE(points_page::referenceSuffix(entry), " · " + kLtr + "\u200E#ABCDEFGH" + kPop);
        // The reference number wins over the short reference.
        entry.refNumber = 1042;
        QCOMPARE(points_page::referenceSuffix(entry), " · " + kLtr + "\u200E#1042" + kPop);
        // An unknown type without a reference still gives a line to show: a neutral title, and a
        // suffix that is empty altogether, without a stray dot or direction marks.
        entry = PointsEntry::fromJson(entryJson(QJsonValue(), "SOMETHING_NEW"));
        QCOMPARE(points_page::entryTitle(u"en", entry), QStringLiteral("Transaction"));
        QCOMPARE(points_page::referenceSuffix(entry), QString());
        // Built as local time and passed as UTC, so dateText has to convert back, and the expected
        // text holds in whatever time zone the machine is set to. Day and month have no leading
        // zero, hour and minute do: 5/3/2026 07:04.
        const QDateTime local(QDate(2026, 3, 5), QTime(7, 4), Qt::LocalTime);
        QCOMPARE(points_page::dateText(local.toUTC()), kLtr + "5/3/2026 07:04" + kPop);
        QCOMPARE(points_page::dateText(QDateTime(QDate(2026, 12, 14), QTime(23, 9), Qt::LocalTime)),
                 kLtr + "14/12/2026 23:09" + kPop);
    }

    void everyTextInThreeLanguages()
    {
        // The span takes its length from allCount, so a text beyond that count would go unchecked.
        test::verifyTextTable(std::span(points_texts::all, std::size_t(points_texts::allCount)));
    }

    void referencesFromTheClock()
    {
        test::ManualClock clock;
        // The anchors make the whole reference match, not just a part of it. The first group is
        // the clock's time in milliseconds, the second a number that tells apart references made
        // at the same time.
        const QRegularExpression form(QStringLiteral("^pts-(\\d+)-(\\d+)$"));
        QSet<QString> made;
        // Nothing moves the clock during the loop, so every reference carries the same time and
        // only the second number can differ.
        for (int i = 0; i < 20; ++i) {
            const QString reference = makePointsReference(clock);
            const QRegularExpressionMatch match = form.match(reference);
            QVERIFY2(match.hasMatch(), qPrintable(reference));
            QCOMPARE(match.captured(1).toLongLong(), clock.nowMs());
            // The second number stays below 2 to the power of 30, which is 1073741824.
            QVERIFY(match.captured(2).toLongLong() < (qint64(1) << 30));
            made.insert(reference);
        }
        // The same millisecond still gives different references.
        QVERIFY(made.size() > 1);
    }
};

// The guiless main creates a core application only, so these tests run without a display.
QTEST_GUILESS_MAIN(PointsRecordsTest)
#include "points_records_test.moc"
