// The staff controller against the fake platform: the latest load wins, writes reload the list and
// count whatever that reload meets, refusals become the error, and a PIN login tells its switch
// once, even when nobody waits for its answer.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/team/data/staff_api.h"
#include "velmora_restaurant/team/state/staff_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

// Runs a StaffController over a real StaffApi, with a scripted server giving the answers. Before
// each test init builds a fresh rig, api and controller and resets m_staff, the array both list
// routes read and the add route appends to, so a reload shows what an earlier add did. Tests
// replace or hold single routes, drive the controller through load and write, then compare
// members, error, the busy and loading flags and signal counts. The data tables pass errors,
// answers and whole calls as columns.
Q_DECLARE_METATYPE(velmora::StaffError)

namespace {

const QString kOrg = QStringLiteral("org_1");
const QString kList = QStringLiteral("organizations/{org}/staff");
const QString kRoster = kList + QStringLiteral("/roster");
const QString kMember = kList + QStringLiteral("/{user}");
const QString kPinLogin = kMember + QStringLiteral("/pin-login");
// The path as the server log records it, with org_1 filled in for {org}. It must change together
// with kOrg, or the checks that count zero reloads would pass without looking at anything.
const QString kListPath = QStringLiteral("/organizations/org_1/staff");

QJsonObject member(const QString& id, const QString& role = QStringLiteral("CASHIER"))
{
    return {{"userId", id}, {"phone", "0555" + id}, {"fullName", "Name " + id}, {"role", role}};
}

// No list yet and an empty list both come out empty here, so tests that care about the difference
// check members() itself.
QStringList ids(const std::optional<QList<StaffMember>>& members)
{
    QStringList out;
    for (const StaffMember& m : members.value_or(QList<StaffMember>{}))
        out << m.userId;
    return out;
}

// A write of the controller, as the table rows name them.
using Write = std::function<QCoro::Task<bool>(StaffController&)>;

} // namespace

// Lets a data row carry the call itself. The macro specialises a Qt template, so it has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Write)

class StaffControllerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;
    // Built on the rig's client and store, and used by the controller in turn, so these three are
    // created in the order of their declaration and released in reverse.
    std::unique_ptr<StaffApi> m_api;
    std::unique_ptr<StaffController> m_controller;
    // What the platform holds. The handlers reach it through this and read it at each request, so
    // an append shows in the next answer.
    QJsonArray m_staff;

    // A load the platform refuses passes here too: its failure is read from error() afterwards,
    // not from the task.
    void load(bool roster = false)
    {
        auto loading = start(m_controller->load(roster));
        VM_AWAIT(loading);
        QVERIFY(!loading->failed());
    }

    // A call that ended without a value counts as not taken.
    bool write(const Write& call) { return awaited(call(*m_controller))->value.value_or(false); }

private slots:
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {5ms, 5ms}});
        // Leaves access-1 and refresh-1 in the store, the pair a failed PIN login must leave
        // untouched.
        m_rig->signIn();
        m_staff = QJsonArray{member("u1", "OWNER"), member("u2")};
        m_rig->server.on("GET", kList, [this](const RecordedRequest&) { return FakeResponse::json(m_staff); });
        // Answers with the last member only, so the ids tell which request filled the list: u2
        // alone is the roster, u1 and u2 the full list. It needs m_staff to hold at least one
        // member.
        m_rig->server.on("GET", kRoster,
                         [this](const RecordedRequest&) { return FakeResponse::json(QJsonArray{m_staff.last()}); });
        m_rig->server.on("POST", kList, [this](const RecordedRequest& r) {
            // The new member's id is the phone that was posted: add("Amina", "u3", ...) is listed
            // afterwards as u3 with the phone 0555u3.
            m_staff.append(member(r.object().value("phone").toString()));
            return FakeResponse::json(201, QJsonObject());
        });
        // Updates and removals are accepted but leave m_staff as it is; only an add changes what a
        // reload returns.
        m_rig->server.on("PUT", kMember, FakeResponse::json(QJsonObject()));
        m_rig->server.on("DELETE", kMember, FakeResponse::empty(204));
        m_rig->server.on("POST", kPinLogin,
                         FakeResponse::json(QJsonObject{{"accessToken", "m-access"}, {"refreshToken", "m-refresh"}}));
        m_api = std::make_unique<StaffApi>(m_rig->client, m_rig->store);
        m_controller = std::make_unique<StaffController>(*m_api, kOrg);
    }
    void cleanup()
    {
        m_controller.reset();
        // The store belongs to the rig, so its outstanding work is finished before the rig goes.
        awaited(m_rig->store.flush());
        m_api.reset();
        m_rig.reset();
    }

    void loadsTellOnlyWhenTheyEnd()
    {
        // A new controller counts as loading before any request, and its missing list means not
        // known yet rather than no staff.
        QVERIFY(m_controller->loading());
        QVERIFY(!m_controller->members());
        QSignalSpy changed(m_controller.get(), &StaffController::changed);
        load();
        // One signal for the whole load: the start is not announced, only the end.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(ids(m_controller->members()), (QStringList{"u1", "u2"}));
        QVERIFY(!m_controller->loading());
        load(true);
        QCOMPARE(ids(m_controller->members()), QStringList{"u2"});
        QCOMPARE(changed.size(), 2);
    }

    // The user's last request owns the list and the end of loading, whichever answer comes first.
    void theLatestLoadWins_data()
    {
        QTest::addColumn<bool>("olderFirst");
        QTest::newRow("the older answer first") << true;
        QTest::newRow("the older answer last") << false;
    }
    void theLatestLoadWins()
    {
        QFETCH(bool, olderFirst);
        // Both routes are held so the test, not timing, decides which answer arrives first.
        m_rig->server.holdAll("GET", kList);
        m_rig->server.holdAll("GET", kRoster);
        auto full = start(m_controller->load(false));
        auto roster = start(m_controller->load(true));
        QTRY_COMPARE(m_rig->server.pending().size(), 2);
        const auto held = m_rig->server.pending();
        const auto answer = [&](const QString& path) {
            for (const auto& reply : held) {
                // The full list's path ends in staff and the roster's in roster, so each suffix
                // picks exactly one of the two held requests.
                if (reply->request().path.endsWith(path))
                    reply->respond(FakeResponse::json(path == u"roster" ? QJsonArray{member("u2")} : m_staff));
            }
        };
        if (olderFirst) {
            answer(QStringLiteral("staff"));
            VM_AWAIT(full);
            // The older answer has arrived, yet it neither fills the list nor ends the loading,
            // since the roster was asked for later.
            QVERIFY(!m_controller->members());
            QVERIFY(m_controller->loading());
            answer(QStringLiteral("roster"));
            VM_AWAIT(roster);
        } else {
            answer(QStringLiteral("roster"));
            VM_AWAIT(roster);
            QVERIFY(!m_controller->loading());
            answer(QStringLiteral("staff"));
            VM_AWAIT(full);
        }
        QCOMPARE(ids(m_controller->members()), QStringList{"u2"});
        QVERIFY(!m_controller->loading());
    }

    void failedLoadsKeepTheListAndSetTheError_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<StaffError>("error");
        QTest::newRow("no answer") << FakeResponse::closeMidway() << StaffError::network;
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << StaffError::forbidden;
        QTest::newRow("500") << FakeResponse::error(500, "BOOM") << StaffError::generic;
        QTest::newRow("not a list") << FakeResponse::json(QJsonObject{{"items", QJsonArray()}}) << StaffError::generic;
        // One bad member spoils the whole answer; it is not skipped to keep the rest.
        QTest::newRow("a member without an id")
            << FakeResponse::json(QJsonArray{QJsonObject{{"phone", "0555"}}}) << StaffError::generic;
    }
    void failedLoadsKeepTheListAndSetTheError()
    {
        QFETCH(FakeResponse, answer);
        // Only the roster route is broken. The full list still answers, which lets the load
        // further down succeed and clear the error.
        m_rig->server.on("GET", kRoster, answer);
        load(true);
        QTEST(m_controller->error(), "error");
        QVERIFY(!m_controller->members());
        QVERIFY(!m_controller->loading());

        load();
        QCOMPARE(m_controller->error(), StaffError::none);
        // The same failure again, now with a list to lose: the first round had to leave it
        // missing, this one has to leave u1 and u2 in place.
        load(true);
        QTEST(m_controller->error(), "error");
        QCOMPARE(ids(m_controller->members()), (QStringList{"u1", "u2"}));
    }

    // A write the platform took answers true, whatever the reload after it meets; the reload's
    // failure is the error then.
    void writesCountOnceTakenWhateverTheReloadMeets_data()
    {
        QTest::addColumn<Write>("call");
        QTest::addColumn<FakeResponse>("reload");
        QTest::addColumn<StaffError>("error");
        const Write add = [](StaffController& c) { return c.add("Amina", "u3", "", StaffRole::cashier); };
        const Write update = [](StaffController& c) { return c.update("u2", std::nullopt, "", StaffRole::waiter); };
        const Write remove = [](StaffController& c) { return c.remove("u2"); };
        // The id is a number where a string is expected, so the answer arrives but cannot be read
        // as staff.
        const FakeResponse malformed = FakeResponse::json(QJsonArray{QJsonObject{{"userId", 3}}});
        const FakeResponse failed = FakeResponse::error(500, "BOOM");
        const FakeResponse lost = FakeResponse::closeMidway();
        QTest::newRow("add, reload malformed") << add << malformed << StaffError::generic;
        QTest::newRow("add, reload refused") << add << failed << StaffError::generic;
        QTest::newRow("update, reload malformed") << update << malformed << StaffError::generic;
        QTest::newRow("update, reload lost") << update << lost << StaffError::network;
        QTest::newRow("remove, reload malformed") << remove << malformed << StaffError::generic;
        QTest::newRow("remove, reload refused")
            << remove << FakeResponse::error(403, "FORBIDDEN") << StaffError::forbidden;
    }
    void writesCountOnceTakenWhateverTheReloadMeets()
    {
        QFETCH(Write, call);
        QFETCH(FakeResponse, reload);
        load();
        // Replaced only after the first load, so that one fills the list and just the reload
        // fails. Clearing the log next keeps the first load out of the count below.
        m_rig->server.on("GET", kList, reload);
        m_rig->server.clearLog();
        QVERIFY(write(call));
        QTEST(m_controller->error(), "error");
        // (A read that gets no answer is tried again.)
        QVERIFY(m_rig->server.count("GET", kListPath) >= 1);
        // Still the list from before the write, even after u2 was removed, because the failed
        // reload brought nothing to replace it.
        QCOMPARE(ids(m_controller->members()), (QStringList{"u1", "u2"}));
        QVERIFY(!m_controller->busy());
    }

    void aTakenWriteReloadsTheFullList()
    {
        // Starts from the roster, which shows u2 alone, so the three ids at the end prove that the
        // reload asks for the full list whatever was loaded before.
        load(true);
        QSignalSpy changed(m_controller.get(), &StaffController::changed);
        auto adding = start(m_controller->add("Amina", "u3", "4821", StaffRole::cashier));
        // Checked before anything is awaited: busy is set and announced as soon as the call
        // starts.
        QVERIFY(m_controller->busy());
        QCOMPARE(changed.size(), 1);
        VM_AWAIT(adding);
        QCOMPARE(adding->value, std::optional<bool>(true));
        QVERIFY(!m_controller->busy());
        QCOMPARE(ids(m_controller->members()), (QStringList{"u1", "u2", "u3"}));
        QCOMPARE(m_controller->error(), StaffError::none);
    }

    void refusedWritesSetTheErrorAndReloadNothing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<StaffError>("error");
        QTest::newRow("already") << FakeResponse::error(409, "ALREADY_MEMBER") << StaffError::already;
        QTest::newRow("weak PIN") << FakeResponse::error(400, "WEAK_PIN") << StaffError::pin;
        // The code decides, not the status alone: this 403 becomes role, while a 403 with
        // FORBIDDEN becomes forbidden.
        QTest::newRow("owner") << FakeResponse::error(403, "CANNOT_EDIT_OWNER") << StaffError::role;
        QTest::newRow("no answer") << FakeResponse::closeMidway() << StaffError::network;
        // A success status is not enough; a body of the wrong shape counts as a refusal and
        // triggers no reload.
        QTest::newRow("not an object") << FakeResponse::json(QJsonArray()) << StaffError::generic;
    }
    void refusedWritesSetTheErrorAndReloadNothing()
    {
        QFETCH(FakeResponse, answer);
        load();
        m_rig->server.on("PUT", kMember, answer);
        m_rig->server.clearLog();
        QVERIFY(!write([](StaffController& c) { return c.update("u2", QStringLiteral("Ali"), "1111", std::nullopt); }));
        QTEST(m_controller->error(), "error");
        QVERIFY(!m_controller->busy());
        QCOMPARE(m_rig->server.count("GET", kListPath), 0);

        // The error stays until the next request clears it; clearing it tells nobody.
        QSignalSpy changed(m_controller.get(), &StaffController::changed);
        m_controller->clearError();
        QCOMPARE(m_controller->error(), StaffError::none);
        QCOMPARE(changed.size(), 0);
    }

    // The switch is told by the controller once the member's session is stored, also when nobody
    // waits for the answer (the switch screen was closed), and also after disposal.
    void aPinLoginTellsItsSwitchOnce_data()
    {
        QTest::addColumn<bool>("disposed");
        QTest::newRow("running") << false;
        QTest::newRow("disposed while it ran") << true;
    }
    void aPinLoginTellsItsSwitchOnce()
    {
        QFETCH(bool, disposed);
        load();
        QSignalSpy switched(m_controller.get(), &StaffController::switched);
        m_rig->server.holdAll("POST", kPinLogin);
        m_rig->server.clearLog();
        // Started without keeping its task, like a screen that closes before the answer. The
        // request is held, so disposal can fall between sending and answering.
        launchTask(discard(m_controller->pinLogin("u2", "4821")), QStringLiteral("[test]"), m_controller.get());
        QTRY_COMPARE(m_rig->server.pending().size(), 1);
        if (disposed)
            m_controller->dispose();
        m_rig->server.pending().first()->respond(
            FakeResponse::json(QJsonObject{{"accessToken", "m-access"}, {"refreshToken", "m-refresh"}}));
        QTRY_COMPARE(switched.size(), 1);
        QCOMPARE(m_rig->store.tokens(), (Tokens{"m-access", "m-refresh"}));
        QVERIFY(!m_controller->busy());
        // A PIN login changes no staff, so unlike the other writes it reloads nothing.
        QCOMPARE(m_rig->server.count("GET", kListPath), 0);
        // Another request shows nothing more was told.
        load();
        QCOMPARE(switched.size(), 1);
    }

    void aFailedPinLoginSwitchesNothing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<StaffError>("error");
        QTest::newRow("wrong") << FakeResponse::error(404, "PIN_WRONG") << StaffError::pinWrong;
        QTest::newRow("locked") << FakeResponse::error(423, "PIN_LOCKED") << StaffError::pinLocked;
        // Half a pair is refused as a whole: the access token a must not reach the store without a
        // refresh token.
        QTest::newRow("no tokens") << FakeResponse::json(QJsonObject{{"accessToken", "a"}}) << StaffError::generic;
    }
    void aFailedPinLoginSwitchesNothing()
    {
        QFETCH(FakeResponse, answer);
        m_rig->server.on("POST", kPinLogin, answer);
        QSignalSpy switched(m_controller.get(), &StaffController::switched);
        QVERIFY(!write([](StaffController& c) { return c.pinLogin("u2", "4821"); }));
        QTEST(m_controller->error(), "error");
        QCOMPARE(switched.size(), 0);
        QCOMPARE(m_rig->store.tokens(), (Tokens{"access-1", "refresh-1"}));
    }

private:
    // Takes the task by value so the coroutine's own frame keeps it alive until it ends, and drops
    // the bool, which nobody reads.
    static QCoro::Task<> discard(QCoro::Task<bool> task) { co_await std::move(task); }
};

QTEST_GUILESS_MAIN(StaffControllerTest)
#include "staff_controller_test.moc"
