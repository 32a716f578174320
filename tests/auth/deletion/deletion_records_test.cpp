/*
 * Pins down how the account-deletion answers of the server become records and texts. Small JSON
 * literals go through the outcome, points-loss and preview parsers, and the results are compared
 * as whole values, so a changed field shows up at once. Most cases are odd answers: missing parts,
 * wrong types, unknown words. The string checks cover fallbacks, plural forms and the direction
 * marks around inserted values. No server, window or shared state is involved, so the tests can
 * run in any order.
 */
#include "velmora_auth/domain/deletion_records.h"
#include "velmora_auth/l10n/deletion_strings.h"
#include "velmora_foundation/core/api/api_exception.h"

#include "tests/support/text_table_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

namespace {
// A literal that is not valid JSON gives an empty object here and no error, so a typo in a test
// string looks like an answer without fields.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
} // namespace

class DeletionRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<std::optional<DeletionOutcome>>("expected");
        using O = std::optional<DeletionOutcome>;
        // An empty optional means there is no outcome yet and the caller has to go on asking; the
        // other rows give a final one.
        QTest::newRow("pending") << R"({"status":"PENDING"})" << O();
        QTest::newRow("locked") << R"({"status":"LOCKED"})" << O(DeletionOutcome{DeletionResult::expired, {}});
        QTest::newRow("consumed") << R"({"status":"CONSUMED"})" << O(DeletionOutcome{DeletionResult::expired, {}});
        QTest::newRow("verified deleted") << R"({"status":"VERIFIED","result":{"status":"DELETED"}})"
                                          << O(DeletionOutcome{DeletionResult::deleted, {}});
        // An account that is not there counts as deleted, the same as a confirmed deletion.
        QTest::newRow("no account") << R"({"status":"NO_ACCOUNT"})" << O(DeletionOutcome{DeletionResult::deleted, {}});
        QTest::newRow("points") << R"({"status":"VERIFIED","result":{"status":"CONFIRM_POINTS_LOSS","ticket":"t"}})"
                                << O(DeletionOutcome{DeletionResult::confirmPointsLoss, {}});
        // The bare 7 and the numeric code 3 are skipped without failing the whole list, and the
        // two string codes keep their order.
        QTest::newRow("blocked codes")
            << R"({"status":"BLOCKED","blockers":[{"code":"ACTIVE_ORDERS"},7,{"code":3},{"code":"PARTNER_DEBT"}]})"
            << O(DeletionOutcome{DeletionResult::blocked, {"ACTIVE_ORDERS", "PARTNER_DEBT"}});
        // VERIFIED alone does not prove a deletion, so it must not be read as deleted; it ends as
        // blocked with no codes, as an unknown status does.
        QTest::newRow("verified without result")
            << R"({"status":"VERIFIED"})" << O(DeletionOutcome{DeletionResult::blocked, {}});
        QTest::newRow("unknown") << R"({"status":"WHATEVER"})" << O(DeletionOutcome{DeletionResult::blocked, {}});
    }
    void outcomes()
    {
        QFETCH(QString, answer);
        QFETCH(std::optional<DeletionOutcome>, expected);
        QCOMPARE(parseDeletionOutcome(json(answer.toUtf8().constData())), expected);
    }

    void pointsQuestion()
    {
        // Points are cut, not rounded: 120.7 becomes 120. Without a ticket there is no question to
        // ask, hence the nullopt in the next check.
        QCOMPARE(PointsLossQuestion::parse(json(R"({"status":"CONFIRM_POINTS_LOSS","points":120.7,"ticket":"tk"})")),
                 std::optional(PointsLossQuestion{120, "tk"}));
        QCOMPARE(PointsLossQuestion::parse(json(R"({"status":"CONFIRM_POINTS_LOSS","points":5})")), std::nullopt);
        // The question may also sit inside the result of a VERIFIED answer; points that are left
        // out read as 0.
        QCOMPARE(PointsLossQuestion::parse(json(R"({"status":"VERIFIED","result":{"status":"CONFIRM_POINTS_LOSS",
                                                    "ticket":"in"}})")),
                 std::optional(PointsLossQuestion{0, "in"}));
    }

    void preview()
    {
        // 12.9 points are cut to 12 while the minor amount keeps 1290. With a phone and no
        // confirmWith in the answer, the confirmation falls to PHONE.
        const DeletionPreviewInfo info = DeletionPreviewInfo::parse(
            json(R"({"forfeitPoints":12.9,"forfeitPointsMinor":1290,"blockers":[]})"), QStringLiteral("+213555123456"));
        QCOMPARE(info, (DeletionPreviewInfo{"PHONE", 12, 1290, 0}));
        // A confirmWith that is not a string is ignored, and an empty phone counts as none, which
        // leaves SUPPORT.
        QCOMPARE(DeletionPreviewInfo::parse(json(R"({"confirmWith":5})"), QString()).confirmWith,
                 QStringLiteral("SUPPORT"));
        QCOMPARE(DeletionPreviewInfo::parse(json(R"({"confirmWith":"GOOGLE"})"), std::nullopt).confirmWith,
                 QStringLiteral("GOOGLE"));
        // A number sent as text is refused with an exception, not converted and not taken as 0.
        QVERIFY_THROWS_EXCEPTION(ApiFormatError, DeletionPreviewInfo::parse(json(R"({"forfeitPoints":"3"})"), {}));
        QCOMPARE(previewBlockers(json(R"({"blockers":[{"code":"STAFF_ACCOUNT"}]})")), QStringList{"STAFF_ACCOUNT"});
        QCOMPARE(previewBlockers(json(R"({})")), QStringList());
        // Any forfeit at all is a loss to show, also less than a whole point.
        QVERIFY((DeletionPreviewInfo{"PHONE", 0, 250, 0}.hasPointsLoss()));
        // The last field, 3 here, has no say in whether points are lost.
        QVERIFY(!(DeletionPreviewInfo{"PHONE", 0, 0, 3}.hasPointsLoss()));
    }

    void strings()
    {
        test::verifyTextTable(DeletionStrings::table());
        // A language without a table, and an empty one, both fall back to Arabic.
        QCOMPARE(DeletionStrings::of(u"de").tile(), QStringLiteral("حذف الحساب"));
        QCOMPARE(DeletionStrings::of(u"").done(), QStringLiteral("تم"));
        // A key missing from the table comes back as itself, so a gap shows on screen instead of
        // an empty text.
        QCOMPARE(DeletionStrings::of(u"fr").t(u"nothing.here"), QStringLiteral("nothing.here"));
        QCOMPARE(DeletionStrings::of(u"en").blocker("NEW_THING"), QStringLiteral("NEW_THING"));
        QCOMPARE(DeletionStrings::of(u"en").blocker("PARTNER_DEBT"),
                 QStringLiteral("Your business owes commissions: settle them first."));
        // The points take the form of their count; a fraction as each language gives one.
        QCOMPARE(DeletionStrings::of(u"en").lossTitle(12), QStringLiteral("You will lose \u206612\u2069 points"));
        // U+2066 and U+2069 isolate the number as left-to-right text, so it keeps its order inside
        // an Arabic sentence too.
        QCOMPARE(DeletionStrings::of(u"en").lossTitle(1), QStringLiteral("You will lose \u20661\u2069 point"));
        QCOMPARE(DeletionStrings::of(u"ar").lossTitle(5), QStringLiteral("ستخسر \u20665\u2069 نقاط"));
        QCOMPARE(DeletionStrings::of(u"ar").lossTitle(2), QStringLiteral("ستخسر \u20662\u2069 نقطتين"));
        // The number picks the plural form and the text is what gets shown: 0.5 takes the French
        // singular.
        QCOMPARE(
            DeletionStrings::of(u"fr").ackPoints(0.5, QStringLiteral("0,50")),
            QStringLiteral("Je comprends que la suppression est définitive et que je perds \u20660,50\u2069 point."));
        // A value already marked is wrapped once only.
        QCOMPARE(DeletionStrings::of(u"ar").ackPoints(0.5, QStringLiteral("\u20660,50\u2069")),
                 QStringLiteral("فهمت أن الحذف نهائي، وأني أخسر \u20660,50\u2069 نقطة."));
        QCOMPARE(
            DeletionStrings::of(u"fr").sendSms("VLM {to}", "0770 00 01 11"),
            QStringLiteral("Envoyez le message \u2066VLM {to}\u2069 depuis votre numéro au \u20660770 00 01 11\u2069. "
                           "Dès sa réception, le compte est supprimé."));
    }
};

// The class sits in a .cpp file, so its moc output has to be included below, after the class is
// complete.
QTEST_MAIN(DeletionRecordsTest)
#include "deletion_records_test.moc"
