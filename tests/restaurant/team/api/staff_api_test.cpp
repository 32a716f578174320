// The staff API against the fake platform: each call's path, ids as encoded segments and bodies,
// what its answers read as, and the PIN login over the real session store.
#include "tests/support/api_call_table.h"
#include "tests/support/api_outcome.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/team/data/staff_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

using Call = std::function<QCoro::Task<>(StaffApi&)>;

// The space shows up as %20 in the encoded login path checked below.
const QString org = QStringLiteral("org 1");
const QString kPinLogin = QStringLiteral("organizations/{org}/staff/{user}/pin-login");

// Reads the session from the storage backend, not from the store's memory, so callers flush first.
// An absent or unreadable entry gives an empty object.
QJsonObject storedSession(const MemoryBackend& backend)
{
    return QJsonDocument::fromJson(backend.values.value(PersistentTokenStore::storageKey).toUtf8()).object();
}

} // namespace

Q_DECLARE_METATYPE(Call)

class StaffApiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;

    // Waits until the store's outstanding writes have reached the backend.
    void flush() { awaited(m_rig->store.flush()); }

private slots:
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {10ms, 10ms}});
        m_rig->signIn();
        // The owner's profile is what a PIN login must replace, and what a failed one must leave
        // alone. Flushing it here keeps its write out of the logs and snapshots that the tests
        // take later.
        m_rig->store.writeProfile(Profile{{"id", "u-owner"}, {"phone", "+213555123456"}});
        flush();
    }

    void cleanup()
    {
        // Lets pending writes finish while the rig that holds the store and its backend still
        // exists.
        flush();
        m_rig.reset();
    }

    // Each row gives the call, its method and route, the encoded path, the query, the body and,
    // where the call reads one, the answer. The ids with a slash or a question mark check that an
    // id stays one segment.
    void sendsEachCallAsThePlatformExpects_data()
    {
        addSentCallColumns<Call>();
        const auto row = [](auto... args) { addSentCallRow<Call>(args...); };
        row(
            "list", [](StaffApi& api) { return discardAnswer(api.list(org)); }, "GET", "organizations/{org}/staff",
            "/staff", "", "none", "[]");
        row(
            "roster", [](StaffApi& api) { return discardAnswer(api.roster(org)); }, "GET",
            "organizations/{org}/staff/roster", "/staff/roster", "", "none", "[]");
        // An empty PIN means none: the body has no "pin" key at all, rather than one with an empty
        // string.
        row(
            "add without a PIN",
            [](StaffApi& api) { return api.add(org, "Amina", "0661987654", "", StaffRole::cashier); }, "POST",
            "organizations/{org}/staff", "/staff", "", R"({"fullName":"Amina","phone":"0661987654","role":"CASHIER"})");
        row(
            "add with a PIN",
            [](StaffApi& api) { return api.add(org, "Amina", "0661987654", "4821", StaffRole::waiter); }, "POST",
            "organizations/{org}/staff", "/staff", "",
            R"({"fullName":"Amina","phone":"0661987654","pin":"4821","role":"WAITER"})");
        // An absent name, an empty PIN and an absent role are each left out, so the body is an
        // empty object. The PUT is still sent.
        row(
            "update nothing", [](StaffApi& api) { return api.update(org, "u/7", std::nullopt, "", std::nullopt); },
            "PUT", "organizations/{org}/staff/{user}", "/staff/u%2F7", "", "{}");
        // A field that is left out of the body is one the caller did not ask to change; the role
        // travels alone here.
        row(
            "update the role only",
            [](StaffApi& api) { return api.update(org, "u7", std::nullopt, "", StaffRole::manager); }, "PUT",
            "organizations/{org}/staff/{user}", "/staff/u7", "", R"({"role":"MANAGER"})");
        row(
            "update everything",
            [](StaffApi& api) { return api.update(org, "u7", QStringLiteral("Ali"), "9371", StaffRole::kitchen); },
            "PUT", "organizations/{org}/staff/{user}", "/staff/u7", "",
            R"({"fullName":"Ali","pin":"9371","role":"KITCHEN"})");
        // Unencoded, the question mark would end the path and turn the rest of the id into a
        // query.
        row(
            "remove", [](StaffApi& api) { return api.remove(org, "u?7"); }, "DELETE",
            "organizations/{org}/staff/{user}", "/staff/u%3F7", "", "none");
    }
    void sendsEachCallAsThePlatformExpects()
    {
        QFETCH(Call, call);
        answerTheRow(m_rig->server);
        StaffApi api(m_rig->client, m_rig->store);
        const auto outcome = awaited(call(api));
        QVERIFY2(!outcome->failed(), qPrintable(failureOf(outcome)));
        verifyTheSentCall(m_rig->server);
    }

    // One bad element fails the whole list instead of being skipped, so a caller does not get a
    // shortened roster that looks complete.
    void listsReadInTheirOrderAndFailWhole_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("outcome");
        // The ids come back as "b a", which a sorted list would not give. The first member has no
        // role and is still read.
        QTest::newRow("two members") << QByteArray(R"([{"userId": "b"}, {"userId": "a", "role": "OWNER"}])") << "b a";
        QTest::newRow("empty") << QByteArray("[]") << "";
        QTest::newRow("an object") << QByteArray(R"({"items": []})") << "format";
        QTest::newRow("an element not an object") << QByteArray(R"([{"userId": "a"}, 3])") << "format";
        // The number 1 does not pass for a boolean, and the valid member before it does not save
        // the list.
        QTest::newRow("a member of another shape")
            << QByteArray(R"([{"userId": "a"}, {"userId": "b", "hasPin": 1}])") << "format";
    }
    void listsReadInTheirOrderAndFailWhole()
    {
        QFETCH(QByteArray, answer);
        m_rig->server.on("GET", "organizations/{org}/staff/roster", FakeResponse::raw(200, answer, "application/json"));
        StaffApi api(m_rig->client, m_rig->store);
        const auto outcome = awaited(api.roster(org));
        // One string stands for both results: the failure's text, or the ids joined by spaces when
        // the call succeeded. An empty list gives an empty string.
        QString read = failureOf(outcome);
        if (!outcome->failed()) {
            QStringList ids;
            for (const StaffMember& member : *outcome->value)
                ids << member.userId;
            read = ids.join(u' ');
        }
        QTEST(read, "outcome");
    }

    // The member's tokens, then the profile with the member's id and an empty phone, reach secure
    // storage; the next start restores that session. The PIN is stored nowhere.
    void pinLoginStoresTheMembersSession()
    {
        m_rig->server.on(
            "POST", kPinLogin,
            FakeResponse::json(QJsonObject{{"accessToken", "member-access"}, {"refreshToken", "member-refresh"}}));
        // The writes made by init() are already flushed, so from here the log holds what the login
        // writes.
        m_rig->backend->log.clear();
        StaffApi api(m_rig->client, m_rig->store);
        const auto outcome = awaited(api.pinLogin(org, "u 7", "4821"));
        QVERIFY2(!outcome->failed(), qPrintable(failureOf(outcome)));

        const RecordedRequest sent = m_rig->server.requests().last();
        QCOMPARE(sent.encodedPath, QByteArray("/v1/organizations/org%201/staff/u%207/pin-login"));
        QCOMPARE(sent.object(), (QJsonObject{{"pin", "4821"}}));
        // The login request itself goes out under the owner's token, since the member's tokens
        // arrive with its answer.
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer access-1"));

        // Checked before the flush: the store's memory already holds the member's session when the
        // call returns.
        QCOMPARE(m_rig->store.tokens(), (Tokens{"member-access", "member-refresh"}));
        // The phone is emptied, so the owner's number does not stay behind under the member's id.
        QCOMPARE(m_rig->store.profile(), (Profile{{"id", "u 7"}, {"phone", ""}}));
        flush();
        const QJsonObject stored = storedSession(*m_rig->backend);
        QCOMPARE(stored.value("access").toString(), QStringLiteral("member-access"));
        QCOMPARE(stored.value("refresh").toString(), QStringLiteral("member-refresh"));
        QCOMPARE(stored.value("profile").toObject(), (QJsonObject{{"id", "u 7"}, {"phone", ""}}));
        // The tokens went first: the first write still carried the owner's profile.
        QCOMPARE(m_rig->backend->log.size(), 2);
        QVERIFY(m_rig->backend->log.first().contains("member-access"));
        QVERIFY(m_rig->backend->log.first().contains("u-owner"));
        // Joining the log covers both writes, not just the last one.
        QVERIFY(!m_rig->backend->log.join(u'\n').contains("4821"));

        // A second store opened on the same backend can know the profile only from what was
        // written there, as an app start would.
        auto reopened = awaited(PersistentTokenStore::open(m_rig->backend));
        QCOMPARE((*reopened->value)->profile(), (Profile{{"id", "u 7"}, {"phone", ""}}));
        // The next request carries the member's token.
        m_rig->server.on("GET", "organizations/{org}/staff", FakeResponse::json(QJsonArray()));
        awaited(api.list(org));
        QCOMPARE(m_rig->server.requests().last().header("authorization"), QByteArray("Bearer member-access"));
    }

    // An answer is taken only with two non-empty string tokens. Anything else fails before the
    // store is touched, and so do refusals such as a wrong or locked PIN.
    void pinLoginStoresNothingOnAnyOtherAnswer_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("no refresh token")
            << FakeResponse::json(QJsonObject{{"accessToken", "member-access"}}) << "format";
        QTest::newRow("a number for the access token")
            << FakeResponse::json(QJsonObject{{"accessToken", 7}, {"refreshToken", "r"}}) << "format";
        QTest::newRow("an empty refresh token")
            << FakeResponse::json(QJsonObject{{"accessToken", "a"}, {"refreshToken", ""}}) << "format";
        QTest::newRow("wrong PIN") << FakeResponse::error(403, "PIN_WRONG") << "ApiException 403 PIN_WRONG";
        QTest::newRow("locked") << FakeResponse::error(423, "PIN_LOCKED") << "ApiException 423 PIN_LOCKED";
    }
    void pinLoginStoresNothingOnAnyOtherAnswer()
    {
        QFETCH(FakeResponse, answer);
        m_rig->server.on("POST", kPinLogin, answer);
        // This snapshot is complete because init() flushed the owner's session.
        const QJsonObject before = storedSession(*m_rig->backend);
        StaffApi api(m_rig->client, m_rig->store);
        const auto outcome = awaited(api.pinLogin(org, "u7", "4821"));
        QTEST(failureOf(outcome), "outcome");
        // Brings any write the login had queued into the backend, so that the comparison below
        // would notice it.
        flush();
        QCOMPARE(storedSession(*m_rig->backend), before);
        QCOMPARE(m_rig->store.profile()->value("id"), QStringLiteral("u-owner"));
    }

    // Signed out while the PIN was checked: the member's session does not come back in its place.
    void aLateAnswerAfterSigningOutStoresNothing()
    {
        // Holding the answer leaves room to sign out between the request and its reply.
        m_rig->server.holdAll("POST", kPinLogin);
        StaffApi api(m_rig->client, m_rig->store);
        auto login = start(api.pinLogin(org, "u7", "4821"));
        // Waits for the request to arrive; signing out any earlier would test a login that had not
        // yet been sent.
        QTRY_COMPARE(m_rig->server.pending().size(), 1);
        m_rig->store.write(std::nullopt);
        // The answer is a valid token pair, so what refuses it is the changed session and not its
        // shape.
        m_rig->server.pending().first()->respond(
            FakeResponse::json(QJsonObject{{"accessToken", "member-access"}, {"refreshToken", "member-refresh"}}));
        VM_AWAIT(login);
        QVERIFY(login->errorAs<SessionChangedError>());
        // Still signed out: neither the member's session nor the owner's has been put back.
        QCOMPARE(m_rig->store.tokens(), std::nullopt);
        QCOMPARE(m_rig->store.profile(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(StaffApiTest)
#include "staff_api_test.moc"
