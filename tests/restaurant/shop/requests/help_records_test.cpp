// The help answer's records and the support contact's links: only a real WhatsApp link and a
// dialable number ever reach the URL launcher.
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/shop/domain/help_state.h"
#include "velmora_restaurant/shop/domain/support_contact.h"
#include "velmora_restaurant/shop/l10n/help_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

namespace {

// Text that is not valid JSON, or whose root is not an object, comes back as an empty object
// instead of failing. A slip in a test's JSON therefore reads as an answer without members.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The source is fixed to AGENT because a contact of an unknown source drops its phone and link,
// which would leave nothing to check. Both arguments are JSON values so that a caller can pass
// null.
SupportContact agentWith(const QJsonValue& phone, const QJsonValue& whatsapp)
{
    return SupportContact::fromJson(QJsonObject{{"source", "AGENT"}, {"phone", phone}, {"whatsapp", whatsapp}});
}

} // namespace

// The tests hand JSON to the fromJson functions and look at the records that come out, with no
// server, page or event loop. The two link tests take their cases from a table of rows; the others
// spell out one answer and check it member by member.
class HelpRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // The refused rows mostly differ from an accepted link in a single part: scheme, host, user
    // info, port or outer spaces. That way a failing row points at the part of the check that gave
    // way.
    void whatsappLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("kept");
        QTest::newRow("wa.me") << "https://wa.me/213555123456" << true;
        QTest::newRow("api.whatsapp.com") << "https://api.whatsapp.com/send?phone=213555123456" << true;
        QTest::newRow("plain http") << "http://wa.me/213555123456" << false;
        QTest::newRow("another scheme") << "whatsapp://send?phone=213555123456" << false;
        // The host here is wa.me.example.com, so a check that only compares the beginning of the
        // host or of the link would let it through.
        QTest::newRow("a host that begins like it") << "https://wa.me.example.com/213555123456" << false;
        // What stands before the @ is user info, so this link leads to example.com although it
        // reads like wa.me.
        QTest::newRow("user info before another host") << "https://wa.me@example.com/213555123456" << false;
        // The host is the right one this time; the user info alone is reason enough to refuse.
        QTest::newRow("user info before the host") << "https://someone@wa.me/213555123456" << false;
        QTest::newRow("a port") << "https://wa.me:8443/213555123456" << false;
        // Port 443 is the default for https, so this names the same place as the first row, yet a
        // port that is written out is still refused.
        QTest::newRow("the https port written out") << "https://wa.me:443/213555123456" << false;
        QTest::newRow("a subdomain") << "https://www.wa.me/213555123456" << false;
        QTest::newRow("the host in the path") << "https://example.com/wa.me/213555123456" << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false;
        // The link is not trimmed before the check, unlike the phone number below.
        QTest::newRow("spaces around") << " https://wa.me/213555123456" << false;
        QTest::newRow("empty") << "" << false;
    }
    void whatsappLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, kept);
        // The phone is a good one in each row, so only the link decides the result.
        const SupportContact contact = agentWith("0555 12 34 56", link);
        QCOMPARE(contact.hasWhatsapp(), kept);
        QCOMPARE(contact.whatsappUri().has_value(), kept);
        // A refused link leaves the optional empty, so it may be dereferenced only here. An
        // accepted link comes back as it was given.
        if (kept)
            QCOMPARE(*contact.whatsappUri(), QUrl(link));
    }

    // Having a phone and being able to dial it are two results. Text such as "0555 CALL ME" is
    // still a phone to show, but it yields no tel link.
    void phoneLinks_data()
    {
        QTest::addColumn<QJsonValue>("phone");
        QTest::addColumn<bool>("hasPhone");
        QTest::addColumn<QString>("tel"); // empty: no call button
        QTest::newRow("spaces inside") << QJsonValue("+213 555 12 34 56") << true << "tel:+213555123456";
        QTest::newRow("local number, trimmed") << QJsonValue("  0555123456 ") << true << "tel:0555123456";
        QTest::newRow("letters") << QJsonValue("0555 CALL ME") << true << "";
        // A plus counts only at the start: "+213 555 12 34 56" keeps it, while "0555+12" gives no
        // link at all.
        QTest::newRow("a plus inside") << QJsonValue("0555+12") << true << "";
        QTest::newRow("dashes") << QJsonValue("0555-12-34-56") << true << "tel:0555123456";
        QTest::newRow("dots") << QJsonValue("0555.12.34.56") << true << "tel:0555123456";
        QTest::newRow("brackets and a dash") << QJsonValue("(0555) 12-34-56") << true << "tel:0555123456";
        // U+00A0 is not the ordinary space, but it is dropped like one: 0555, 12 and 34 join to
        // 05551234.
        QTest::newRow("a no-break space")
            << QJsonValue(QStringLiteral(u"0555\u00a012\u00a034")) << true << "tel:05551234";
        // No digit is left once the separators are gone, so there is a phone but nothing to dial.
        QTest::newRow("separators only") << QJsonValue("--.()") << true << "";
        // A foreign character refuses the whole text. Cutting it out and dialling the rest would
        // let part of a disguised link reach the launcher.
        QTest::newRow("a link in disguise") << QJsonValue("0555;https://example.com") << true << "";
        QTest::newRow("a plus alone") << QJsonValue("+") << true << "";
        // Trimming leaves nothing, so this counts as no phone, unlike the row with separators
        // only.
        QTest::newRow("blank") << QJsonValue("   ") << false << "";
        QTest::newRow("null") << QJsonValue() << false << "";
    }
    void phoneLinks()
    {
        QFETCH(QJsonValue, phone);
        QFETCH(bool, hasPhone);
        QFETCH(QString, tel);
        const SupportContact contact = agentWith(phone, QJsonValue::Null);
        QCOMPARE(contact.hasPhone(), hasPhone);
        // A missing link is turned into a null QString, which compares equal to the empty text in
        // the row.
        QCOMPARE(contact.telUri() ? contact.telUri()->toString() : QString(), tel);
    }

    void readingTheContact()
    {
        const SupportContact agent = SupportContact::fromJson(
            parse(R"({"source":"AGENT","agentName":"  Karim ","phone":" 0555 12 ","whatsapp":null})"));
        QVERIFY(agent.isAgent());
        QCOMPARE(agent.agentName, QStringLiteral("Karim"));
        // Only the outer spaces go; the one inside stays, since this is the text to show and not
        // the one to dial.
        QCOMPARE(agent.phone, QStringLiteral("0555 12"));
        QCOMPARE(SupportContact::fromJson(parse(R"({"source":"AGENT","agentName":"  "})")).agentName, QString());
        // Another source, or no object, is the contact of nobody.
        for (const QJsonValue& nobody :
             {QJsonValue(parse(R"({"source":"ROBOT","phone":"0555"})")), QJsonValue(QJsonArray{}), QJsonValue()}) {
            const SupportContact contact = SupportContact::fromJson(nobody);
            QCOMPARE(contact.source, QStringLiteral("NONE"));
            QVERIFY(!contact.phone && !contact.agentName && !contact.whatsapp);
        }
        // A member of the wrong type throws, while a text that names no known source falls back to
        // NONE.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, SupportContact::fromJson(parse(R"({"source":7})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, SupportContact::fromJson(parse(R"({"source":"PLATFORM","phone":5})")));
        // An unknown source does not look at the other members.
        QCOMPARE(SupportContact::fromJson(parse(R"({"source":"X","phone":5})")).source, QStringLiteral("NONE"));
    }

    void readingTheHelpState()
    {
        // h1 has nothing but an id, h2 has each member a request can carry here, and h3 has a time
        // that cannot be read. The checks below go by index, so the records must keep this order.
        const HelpState state = HelpState::fromJson(parse(R"({
            "agent": {"name": null},
            "requests": [{"id": "h1"}, {"id": "h2", "topic": "BALANCE", "message": "Recharge", "status": "RESOLVED",
                          "response": "Done", "createdAt": "2026-03-07T09:05:00Z"},
                         {"id": "h3", "createdAt": "yesterday"}],
            "support": {"source": "PLATFORM", "phone": "021 00 00 00"}})"));
        // The object alone makes the agent present, even with a null name. The last check is the
        // counterpart: a null agent means there is none.
        QVERIFY(state.hasAgent);
        QVERIFY(!state.agentName);
        QCOMPARE(state.requests.size(), 3);
        const HelpRequest& bare = state.requests[0];
        // A missing topic becomes OTHER and a missing status counts as open, so an id is enough
        // for a request.
        QCOMPARE(bare.topic, QStringLiteral("OTHER"));
        QVERIFY(bare.isOpen() && bare.message.isEmpty() && !bare.response && !bare.createdAt);
        QVERIFY(!state.requests[1].isOpen());
        // QDateTime compares moments in time, so this holds whichever time zone the record keeps
        // its value in.
        QCOMPARE(state.requests[1].createdAt, QDateTime(QDate(2026, 3, 7), QTime(9, 5), Qt::UTC));
        // A text that is no time is dropped and the request stays, whereas a number in the same
        // place fails the whole answer.
        QVERIFY(!state.requests[2].createdAt);
        QCOMPARE(state.support.source, QStringLiteral("PLATFORM"));
        QVERIFY(!HelpState::fromJson(parse(R"({"agent":null})")).hasAgent);
    }

    void helpAnswersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("agent as text") << QByteArray(R"({"agent":"Karim"})");
        QTest::newRow("agent name as number") << QByteArray(R"({"agent":{"name":1}})");
        QTest::newRow("request without id") << QByteArray(R"({"requests":[{"topic":"MENU"}]})");
        QTest::newRow("request that is a text") << QByteArray(R"({"requests":["h1"]})");
        QTest::newRow("a time that is a number") << QByteArray(R"({"requests":[{"id":"h1","createdAt":12}]})");
        QTest::newRow("a status that is a number") << QByteArray(R"({"requests":[{"id":"h1","status":0}]})");
    }
    void helpAnswersOfTheWrongShapeFail()
    {
        QFETCH(QByteArray, json);
        // One bad member fails the whole state; the request is not quietly left out of the list.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, HelpState::fromJson(parse(json.constData())));
    }

    void dateAndTopicTexts()
    {
        // Built in local time so that the expected 09:05 holds in whatever time zone the test
        // runs.
        const QDateTime local(QDate(2026, 3, 7), QTime(9, 5), Qt::LocalTime);
        // The day comes first, so 7 March reads 07/03. U+2066 and U+2069 open and close a
        // left-to-right isolate, which keeps date and time in order inside Arabic text.
        QCOMPARE(helpDateText(local), QStringLiteral("\u206607/03 09:05\u2069"));
        QCOMPARE(helpDateText(std::nullopt), QString());
        QCOMPARE(helpTopicName(u"fr", u"ACCOUNT"), QStringLiteral("Compte et activation"));
        // An unknown topic shows the name for "Other", not its raw code.
        QCOMPARE(helpTopicName(u"en", u"SOMETHING"), QStringLiteral("Other"));
    }
};

// No application object is created, which suits tests on plain values. A test that needs widgets
// or an event loop would need another main.
QTEST_APPLESS_MAIN(HelpRecordsTest)
#include "help_records_test.moc"
