/*
 * Checks the answers a restaurant gives to an order: the JSON body for rejecting it, the body for
 * removing a line or some of its units, and the reason codes and labels behind both. Bodies are
 * compared byte for byte after compact serialisation, so a missing, extra or wrongly typed field
 * fails. Reject choices are made by a factory that can refuse the input, while adjust choices are
 * constructed directly and tidy their note when the body is built.
 */
#include "velmora_restaurant/orders/domain/adjust_choice.h"
#include "velmora_restaurant/orders/domain/reject_choice.h"
#include "velmora_restaurant/orders/l10n/reason_texts.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

// Both enums serve as table columns, so Qt's type system must know them. The macros belong at
// global scope, before the first addColumn.
Q_DECLARE_METATYPE(velmora::RejectReason)
Q_DECLARE_METATYPE(velmora::AdjustReason)

namespace {

// QJsonObject keeps its keys sorted, so the expected strings list them alphabetically (note,
// reasonCode, removals) whatever order they were inserted in.
QByteArray compact(const QJsonObject& body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

} // namespace

class OrderAnswersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rejectBody_data()
    {
        QTest::addColumn<RejectReason>("reason");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("body"); // empty: no choice can be made
        QTest::newRow("closed without note") << RejectReason::closed << "" << QByteArray(R"({"reasonCode":"CLOSED"})");
        // A note of blanks, tabs or line breaks trims to nothing, and the key is then left out
        // instead of being sent empty.
        QTest::newRow("blank note is no note")
            << RejectReason::busy << " \n\t " << QByteArray(R"({"reasonCode":"BUSY"})");
        QTest::newRow("note trimmed") << RejectReason::outOfStock << "  Plus de frik  "
                                      << QByteArray(R"({"note":"Plus de frik","reasonCode":"OUT_OF_STOCK"})");
        // The Arabic must appear in the body as plain UTF-8, not as escape sequences.
        QTest::newRow("other with Arabic note") << RejectReason::other << "المطبخ مغلق"
                                                << QString(R"({"note":"المطبخ مغلق","reasonCode":"OTHER"})").toUtf8();
        // 304 characters are typed, but the four outer blanks do not count towards the limit of
        // 300.
        QTest::newRow("300 characters after trimming")
            << RejectReason::other << "  " + QString(300, u'x') + "  "
            << QByteArray(R"({"note":")" + QByteArray(300, 'x') + R"(","reasonCode":"OTHER"})");
        // One character over the limit. The empty body tells the test to expect no choice.
        QTest::newRow("301 characters") << RejectReason::other << QString(301, u'x') << QByteArray();
    }
    void rejectBody()
    {
        QFETCH(RejectReason, reason);
        QFETCH(QString, note);
        QFETCH(QByteArray, body);
        const std::optional<RejectChoice> choice = RejectChoice::make(reason, note);
        QCOMPARE(choice.has_value(), !body.isEmpty());
        // The row that is refused has nothing to dereference; its check ended with the line above.
        if (choice) {
            QCOMPARE(choice->reason(), reason);
            QCOMPARE(compact(choice->toBody()), body);
        }
    }

    // An absent quantity means the whole line, and the quantity key is then omitted, not sent as
    // null or 0. The reason "other" is accepted here without a note.
    void adjustBody_data()
    {
        QTest::addColumn<qint64>("lineId");
        QTest::addColumn<std::optional<int>>("quantity");
        QTest::addColumn<AdjustReason>("reason");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("whole line") << qint64(12) << std::optional<int>() << AdjustReason::outOfStock << ""
                                    << QByteArray(R"({"reasonCode":"OUT_OF_STOCK","removals":[{"lineId":12}]})");
        QTest::newRow("some units with note")
            << qint64(12) << std::optional<int>(2) << AdjustReason::unavailable << "  plus de lben "
            << QByteArray(
                   R"({"note":"plus de lben","reasonCode":"UNAVAILABLE","removals":[{"lineId":12,"quantity":2}]})");
        QTest::newRow("blank note left out")
            << qint64(7) << std::optional<int>(1) << AdjustReason::other << "   "
            << QByteArray(R"({"reasonCode":"OTHER","removals":[{"lineId":7,"quantity":1}]})");
        // This id is 2^53 + 1, the first whole number a double cannot hold. Passing through a
        // double would turn the final 3 into a 2, so the id has to stay a 64-bit integer up to the
        // JSON text.
        QTest::newRow("large line id") << qint64(9007199254740993LL) << std::optional<int>() << AdjustReason::other
                                       << ""
                                       << QByteArray(
                                              R"({"reasonCode":"OTHER","removals":[{"lineId":9007199254740993}]})");
    }
    void adjustBody()
    {
        QFETCH(qint64, lineId);
        QFETCH(std::optional<int>, quantity);
        QFETCH(AdjustReason, reason);
        QFETCH(QString, note);
        QFETCH(QByteArray, body);
        const AdjustChoice choice(lineId, quantity, reason, note);
        QCOMPARE(choice.note(), note); // kept as typed; trimmed only when sent
        QCOMPARE(compact(choice.toBody()), body);
    }

    // One code is read as both enums, which overlap without being equal: OUT_OF_STOCK and OTHER
    // exist in both, CLOSED and BUSY just for rejecting, UNAVAILABLE just for adjusting. Wrong
    // case, NO_RESPONSE and an empty code give neither.
    void reasonCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<RejectReason>>("reject");
        QTest::addColumn<std::optional<AdjustReason>>("adjust");
        // The empty optional has to spell out its type, since there is no value to deduce it from
        // and the column type must match exactly.
        QTest::newRow("CLOSED") << "CLOSED" << std::optional(RejectReason::closed) << std::optional<AdjustReason>();
        QTest::newRow("OUT_OF_STOCK") << "OUT_OF_STOCK" << std::optional(RejectReason::outOfStock)
                                      << std::optional(AdjustReason::outOfStock);
        QTest::newRow("BUSY") << "BUSY" << std::optional(RejectReason::busy) << std::optional<AdjustReason>();
        QTest::newRow("UNAVAILABLE") << "UNAVAILABLE" << std::optional<RejectReason>()
                                     << std::optional(AdjustReason::unavailable);
        QTest::newRow("OTHER") << "OTHER" << std::optional(RejectReason::other) << std::optional(AdjustReason::other);
        QTest::newRow("lower case") << "closed" << std::optional<RejectReason>() << std::optional<AdjustReason>();
        QTest::newRow("NO_RESPONSE") << "NO_RESPONSE" << std::optional<RejectReason>() << std::optional<AdjustReason>();
        QTest::newRow("empty") << "" << std::optional<RejectReason>() << std::optional<AdjustReason>();
    }
    void reasonCodes()
    {
        QFETCH(QString, code);
        QFETCH(std::optional<RejectReason>, reject);
        QFETCH(std::optional<AdjustReason>, adjust);
        QCOMPARE(fromCode<RejectReason>(code), reject);
        QCOMPARE(fromCode<AdjustReason>(code), adjust);
        // Where a code was read, writing the value back must give the same code, so the two
        // mappings cannot drift apart.
        if (reject)
            QCOMPARE(toCode(*reject), code);
        if (adjust)
            QCOMPARE(toCode(*adjust), code);
    }

    // The two out-of-stock labels differ in Arabic; every other language code reads Arabic. Every
    // reason a dialog offers has a name in each language.
    void labels()
    {
        // Adding or removing a reject reason fails here on purpose. The checks on the first
        // entries pin which reason leads each list.
        QCOMPARE(kRejectReasons.size(), std::size_t(4));
        QCOMPARE(kRejectReasons.front().value, RejectReason::closed);
        QCOMPARE(kAdjustReasons.front().value, AdjustReason::outOfStock);
        // The literals are converted to QString one by one, hence the loop variable by value. On
        // failure the message names the reason's code but not the language.
        for (const QString language : {"ar", "fr", "en"}) {
            for (const RejectReason reason : choiceValues<RejectReason>())
                QVERIFY2(!label(reason, language).isEmpty(), qPrintable(toCode(reason)));
            for (const AdjustReason reason : choiceValues<AdjustReason>())
                QVERIFY2(!label(reason, language).isEmpty(), qPrintable(toCode(reason)));
        }
        QCOMPARE(label(RejectReason::closed, u"en"), "Closed right now");
        QCOMPARE(label(RejectReason::busy, u"fr"), "Forte affluence");
        QCOMPARE(label(RejectReason::outOfStock, u"ar"), "نفد صنف");
        QCOMPARE(label(AdjustReason::outOfStock, u"ar"), "نفد الصنف");
        QCOMPARE(label(AdjustReason::unavailable, u"en"), "Unavailable right now");
        QCOMPARE(label(AdjustReason::other, u"fr"), "Autre motif");
        QCOMPARE(label(RejectReason::other, u"de"), "سبب آخر");
    }
};

// Needs no display, as with any test that runs on QCoreApplication alone.
QTEST_GUILESS_MAIN(OrderAnswersTest)
#include "order_answers_test.moc"
