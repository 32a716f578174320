// The points API and controller over the real client against the fake platform: the paths, query
// and bodies sent, summary and history together, the withdrawal status for owners only, the error
// rules of loud and quiet refreshes, one refresh and one action at a time, an action that stands
// whatever its closing refresh meets, and the rewards settings passed through.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/loyalty/data/points_api.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Routes are registered on the fake platform with an `{org}` placeholder, while sent() matches the
// concrete path through kOrgPath. The constants below are built from this one, so it must stay
// first.
const QString kSummary = QStringLiteral("/organizations/{org}/points");
const QString kHistory = kSummary + QStringLiteral("/history");
const QString kWithdrawals = kSummary + QStringLiteral("/withdrawals");
const QString kGifts = kSummary + QStringLiteral("/gifts");
const QString kRedeem = kSummary + QStringLiteral("/redeem");
const QString kRewards = QStringLiteral("/organizations/{org}/rewards");
// The id "org/1" travels as one encoded segment.
const QByteArray kOrgPath = "/organizations/org%2F1/";

// The default credit is the figure the tests expect from the opening refresh. A test that needs to
// tell a later answer from the held one passes another number, such as 99 or 151800.
QJsonObject summaryJson(qint64 credited = 152050)
{
    return QJsonObject{{"pointsMinor", credited},
                       {"pendingPointsMinor", 3000},
                       {"customers", QJsonObject{{"total", 48}, {"active", 19}}}};
}

// Posting ids count down from 100, so two lines carry 100 and 99, and the first entry a test reads
// is 100. Zero lines give an empty array, which is still a valid history.
QJsonArray historyJson(int lines = 2)
{
    QJsonArray history;
    for (int i = 0; i < lines; ++i)
        history.append(QJsonObject{{"postingId", 100 - i},
                                   {"type", "REWARD_GRANT"},
                                   {"reference", "op:order:A" + QString::number(i)},
                                   {"amountMinor", 1250},
                                   {"createdAt", "2026-12-14T09:30:00Z"}});
    return history;
}

QJsonObject withdrawalsJson()
{
    return QJsonObject{{"enabled", true}, {"balanceMinor", 45000}, {"remainingLimitMinor", 200000}};
}

// QJsonObject keeps its keys sorted, so the text doesn't depend on the order in which the client
// inserted the fields. Expected bodies must therefore list their keys alphabetically: amountMinor,
// phone, reference.
QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// QtTest runs init() and cleanup() around each test and around each row of a data table, so every
// row starts with a new rig, an owner's controller that has loaded nothing, and no recorded
// requests.
class PointsControllerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;
    // Built from the rig's client, as the controller is built from this API. The declaration order
    // makes implicit destruction run backwards too: controller, API, rig.
    std::unique_ptr<PointsApi> m_api;
    std::unique_ptr<PointsController> m_controller;

    // Usable only between init() and cleanup(), while the rig exists.
    FakePlatform& server() { return m_rig->server; }
    // The requests of `method` to the restaurant's path ending in `rest`, as they travelled.
    QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& rest)
    {
        // Matching on the end of the path keeps the routes apart: "points" finds the summary
        // requests but not "points/history". GET and POST on "points/withdrawals" are told apart
        // by the method alone.
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : server().requests()) {
            if (r.method == method && r.encodedPath.endsWith(kOrgPath + rest))
                found.append(r);
        }
        return found;
    }
    int count(const QByteArray& method, const QByteArray& rest) { return int(sent(method, rest).size()); }

    // Replaces the controller that init() made. A signal spy must be attached after this call,
    // since it watches one particular object.
    void makeController(bool owner)
    {
        m_controller = std::make_unique<PointsController>(*m_api, QStringLiteral("org/1"), owner);
    }
    // Runs a refresh to its end and expects no exception to leave it. An error code the controller
    // recorded doesn't count as failed(), which is why failures() can use this helper; a test that
    // expects an exception has to start the refresh itself.
    void refresh(bool quiet)
    {
        auto done = start(m_controller->refresh(quiet));
        VM_AWAIT(done);
        QVERIFY(!done->failed());
    }
    // Runs an action to its end and gives its result: nullopt for success, otherwise the error
    // code.
    std::optional<QString> act(QCoro::Task<std::optional<QString>> action)
    {
        auto done = start(std::move(action));
        // The wait sits in a void lambda because act() returns a value, and a check macro that
        // leaves with a bare `return` would not compile here directly.
        [&] { VM_AWAIT(done); }();
        // Two optionals are nested here. The outer one is empty when the task gave no result, the
        // inner one when the action succeeded. Substituting "(failed)" for a missing result keeps
        // a thrown exception from passing as success.
        return done->value.value_or(std::optional<QString>(QStringLiteral("(failed)")));
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {5ms, 5ms}});
        m_rig->signIn();
        // Default answers for every test. A test changes one by calling on() again for the same
        // method and route before the request it is meant for.
        server().on("GET", kSummary, FakeResponse::json(200, summaryJson()));
        server().on("GET", kHistory, FakeResponse::json(200, historyJson()));
        server().on("GET", kWithdrawals, FakeResponse::json(200, withdrawalsJson()));
        for (const QString& path : {kWithdrawals, kGifts, kRedeem})
            server().on("POST", path, FakeResponse::json(200, QJsonObject{{"ok", true}}));
        m_api = std::make_unique<PointsApi>(m_rig->client);
        makeController(true);
    }
    void cleanup()
    {
        // The store is flushed while the rig that owns it is still alive; then the objects go in
        // the reverse of the order in which init() built them.
        auto flushed = start(m_rig->store.flush());
        VM_AWAIT(flushed);
        m_controller.reset();
        m_api.reset();
        m_rig.reset();
    }

    void ownerLoadsAllThree()
    {
        // A new controller counts as loading before anything has been asked.
        QVERIFY(m_controller->loading());
        QSignalSpy changed(m_controller.get(), &PointsController::changed);
        refresh(false);
        QVERIFY(!m_controller->loading());
        QVERIFY(!m_controller->refreshing());
        QCOMPARE(*m_controller->summary(), (PointsSummary{152050, 3000, 48, 19}));
        QCOMPARE(m_controller->history().size(), 2);
        QCOMPARE(m_controller->history().first().postingId, 100);
        QCOMPARE(m_controller->withdrawals()->balanceMinor, 45000);
        QVERIFY(!m_controller->error());
        // Two notifications cover the whole refresh, although three answers arrive: listeners are
        // not told of each answer separately.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(sent("GET", "points/history").first().query.queryItemValue("limit"), QStringLiteral("50"));
        QCOMPARE(count("GET", "points"), 1);
        QCOMPARE(count("GET", "points/withdrawals"), 1);
    }

    void aManagerNeverAsksWithdrawals()
    {
        // Both a loud and a quiet refresh run, so the summary is asked twice while the withdrawals
        // stay at zero for either kind.
        makeController(false);
        refresh(false);
        refresh(true);
        QVERIFY(m_controller->summary());
        QVERIFY(!m_controller->withdrawals());
        QCOMPARE(count("GET", "points"), 2);
        QCOMPARE(count("GET", "points/withdrawals"), 0);
    }

    void failingWithdrawalsLeaveNoStatusAndNoError_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("refused") << FakeResponse::error(500, "DOWN");
        QTest::newRow("no answer") << FakeResponse::closeMidway();
    }
    void failingWithdrawalsLeaveNoStatusAndNoError()
    {
        QFETCH(FakeResponse, answer);
        // The first refresh puts a status in place, so the check after the second proves that an
        // old status is dropped, not merely that none was ever loaded.
        refresh(false);
        QVERIFY(m_controller->withdrawals());
        // The changed credit shows that the second refresh was applied: losing the withdrawals
        // doesn't hold back the new summary.
        server().on("GET", kSummary, FakeResponse::json(200, summaryJson(99)));
        server().on("GET", kWithdrawals, answer);
        refresh(false);
        QVERIFY(!m_controller->withdrawals());
        QVERIFY(!m_controller->error());
        QCOMPARE(m_controller->summary()->creditedMinor, 99);
    }

    void failures_data()
    {
        // `held` says whether a successful refresh came first, `quiet` how the failing one is run.
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        // The recorded code has three sources: the code in the server's error answer, such as
        // FORBIDDEN; "HTTP_" and the status when the answer has no code, so an empty 500 gives
        // HTTP_500; and NETWORK when the connection closes before a full answer.
        QTest::newRow("first, loud, no answer") << false << false << FakeResponse::closeMidway() << "NETWORK";
        QTest::newRow("first, quiet, refused") << false << true << FakeResponse::error(403, "FORBIDDEN") << "FORBIDDEN";
        QTest::newRow("first, no code") << false << false << FakeResponse::empty(500) << "HTTP_500";
        QTest::newRow("held, loud") << true << false << FakeResponse::error(503, "DOWN") << "DOWN";
        QTest::newRow("held, quiet") << true << true << FakeResponse::error(500, "DOWN") << "";
    }
    // A quiet refresh with data held changes neither the data nor the error; every other failure
    // records its code. Loading ends whatever the outcome.
    void failures()
    {
        QFETCH(bool, held);
        QFETCH(bool, quiet);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        if (held)
            refresh(false);
        // Only the history fails; the summary is answered with a credit of 1. Since the two are
        // stored together, that 1 must never show: a held 152050 stays, and a first load ends with
        // no summary at all.
        server().on("GET", kHistory, answer);
        server().on("GET", kSummary, FakeResponse::json(200, summaryJson(1)));
        refresh(quiet);
        QCOMPARE(m_controller->error().value_or(QString()), error);
        QVERIFY(!m_controller->loading());
        QCOMPARE(m_controller->summary().has_value(), held);
        if (held) {
            QCOMPARE(m_controller->summary()->creditedMinor, 152050);
            QCOMPARE(m_controller->history().size(), 2);
            QVERIFY(m_controller->withdrawals());
        }
        // The next success clears the error.
        server().on("GET", kHistory, FakeResponse::json(200, historyJson(0)));
        // Even a quiet refresh clears a recorded error when it succeeds, and an empty history
        // replaces the lines held before.
        refresh(true);
        QVERIFY(!m_controller->error());
        QVERIFY(m_controller->history().isEmpty());
    }

    void aWrongShapeIsPassedOnWithFlagsCleared()
    {
        // An object where the history should be an array. This is no refusal by the platform, so
        // it is not recorded as an error code but leaves the task as an exception that isn't an
        // ApiException. The flags must be cleared on that path too, or later refreshes would be
        // turned away as already running.
        server().on("GET", kHistory, FakeResponse::json(200, QJsonObject{{"items", QJsonArray()}}));
        auto done = start(m_controller->refresh());
        VM_AWAIT(done);
        QVERIFY(done->failed());
        QVERIFY(!done->errorAs<ApiException>());
        QVERIFY(!m_controller->refreshing());
        QVERIFY(!m_controller->loading());
        QVERIFY(!m_controller->summary());
    }

    void twoRefreshesSendOneRequestEach()
    {
        // Holding the summary's answer keeps the first refresh under way for as long as the test
        // needs.
        server().holdAll("GET", kSummary);
        auto first = start(m_controller->refresh());
        auto second = start(m_controller->refresh(true));
        // The second refresh ends at once, without waiting for the first: it is dropped, not
        // queued, as the single request for each path confirms below.
        QVERIFY(second->done);
        QTRY_COMPARE(server().pending().size(), 1);
        server().pending().first()->respond(FakeResponse::json(200, summaryJson()));
        VM_AWAIT(first);
        QCOMPARE(count("GET", "points"), 1);
        QCOMPARE(count("GET", "points/history"), 1);
    }

    void actionsSendTheirBodies_data()
    {
        // Selects the call in the test body: 0 redeems, 1 sends a gift, and anything else requests
        // a withdrawal.
        QTest::addColumn<int>("action");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("redeem") << 0 << QByteArray("points/redeem")
                                << QByteArray(R"({"amountMinor":250,"reference":"pts-1-2"})");
        QTest::newRow("gift") << 1 << QByteArray("points/gifts")
                              << QByteArray(R"({"amountMinor":250,"phone":"0555 12 34 56","reference":"pts-1-2"})");
        QTest::newRow("withdraw") << 2 << QByteArray("points/withdrawals")
                                  << QByteArray(R"({"amountMinor":250,"reference":"pts-1-2"})");
    }
    // A stored action is followed by a quiet refresh: the new balances show.
    void actionsSendTheirBodies()
    {
        QFETCH(int, action);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        refresh(false);
        // Changed after the opening refresh, so 151800 can only come from the refresh that closes
        // the action.
        server().on("GET", kSummary, FakeResponse::json(200, summaryJson(151800)));
        QSignalSpy changed(m_controller.get(), &PointsController::changed);
        const QString reference = QStringLiteral("pts-1-2");
        auto task = action == 0   ? m_controller->redeem(250, reference)
                    : action == 1 ? m_controller->gift(QStringLiteral("0555 12 34 56"), 250, reference)
                                  : m_controller->requestWithdrawal(250, reference);
        // A QCoro task starts running when it is called, so the controller is already busy here,
        // before act() waits for the result.
        QVERIFY(m_controller->busy());
        QCOMPARE(act(std::move(task)), std::nullopt);
        QVERIFY(!m_controller->busy());
        QCOMPARE(compact(sent("POST", path).first().object()), body);
        // Read as soon as the action's task has ended, so the action must wait for its closing
        // refresh rather than leave it running. The summary count of 2 is the opening refresh and
        // this one.
        QCOMPARE(m_controller->summary()->creditedMinor, 151800);
        QCOMPARE(count("GET", "points"), 2);
        QVERIFY(changed.size() >= 2);
    }

    void refusedActionsGiveTheirCode_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("code");
        QTest::newRow("no answer") << FakeResponse::closeMidway() << "NETWORK";
        QTest::newRow("limit") << FakeResponse::error(409, "WITHDRAWAL_LIMIT") << "WITHDRAWAL_LIMIT";
        QTest::newRow("no server code") << FakeResponse::empty(502) << "HTTP_502";
    }
    // No refresh follows a refused action.
    void refusedActionsGiveTheirCode()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, code);
        // Accounts for the one summary request counted below; a second would mean that the refused
        // action had refreshed.
        refresh(false);
        server().on("POST", kWithdrawals, answer);
        QCOMPARE(act(m_controller->requestWithdrawal(100, QStringLiteral("pts-1-1"))), std::optional<QString>(code));
        QVERIFY(!m_controller->busy());
        QCOMPARE(count("GET", "points"), 1);
        // A POST is tried once.
        QCOMPARE(count("POST", "points/withdrawals"), 1);
    }

    void aSecondActionMeanwhileIsBusy()
    {
        refresh(false);
        // The held redeem keeps the controller busy. The second action is a gift, which shows that
        // one busy flag covers the different kinds of action.
        server().holdAll("POST", kRedeem);
        auto first = start(m_controller->redeem(100, QStringLiteral("pts-1-1")));
        QTRY_COMPARE(server().pending().size(), 1);
        auto second = start(m_controller->gift(QStringLiteral("0555123456"), 100, QStringLiteral("pts-1-2")));
        QVERIFY(second->done);
        // Being busy is reported as a returned code, not as an exception, and the gift never
        // reaches the platform.
        QCOMPARE(*second->value, std::optional<QString>(PointsController::busyCode));
        server().pending().first()->respond(FakeResponse::json(200, QJsonObject()));
        VM_AWAIT(first);
        QCOMPARE(*first->value, std::nullopt);
        QCOMPARE(count("POST", "points/gifts"), 0);
        QCOMPARE(count("POST", "points/redeem"), 1);
    }

    void aStoredActionStandsWhateverItsRefreshMeets_data()
    {
        QTest::addColumn<FakeResponse>("summary");
        QTest::newRow("refused") << FakeResponse::error(500, "DOWN");
        // An array instead of the summary object. A direct refresh lets a wrong shape out as an
        // exception, so this row checks that the action contains it and still reports success.
        QTest::newRow("unreadable") << FakeResponse::json(200, QJsonArray());
    }
    void aStoredActionStandsWhateverItsRefreshMeets()
    {
        QFETCH(FakeResponse, summary);
        refresh(false);
        server().on("GET", kSummary, summary);
        QCOMPARE(act(m_controller->gift(QStringLiteral("0555123456"), 100, QStringLiteral("pts-1-1"))), std::nullopt);
        QVERIFY(!m_controller->busy());
        QVERIFY(!m_controller->refreshing());
        // The closing refresh failed with data held, so the earlier balance stays.
        QCOMPARE(m_controller->summary()->creditedMinor, 152050);
    }

    // The platform took the gift or not: nobody can tell, so the failure goes on to the caller
    // with busy cleared, and no refresh is asked.
    void anUnreadableActionAnswerIsPassedOn()
    {
        refresh(false);
        // Status 200 with a body that isn't JSON: not a refusal, so there is no code to return as
        // for refused actions.
        server().on("POST", kGifts, FakeResponse::raw(200, "<html>ok</html>", "text/html"));
        auto done = start(m_controller->gift(QStringLiteral("0555123456"), 100, QStringLiteral("pts-1-1")));
        VM_AWAIT(done);
        QVERIFY(done->failed());
        QVERIFY(!done->errorAs<ApiException>());
        QVERIFY(!m_controller->busy());
        QCOMPARE(count("GET", "points"), 1);
    }

    void rewardsPassThrough()
    {
        // The "extra" field stands for one the client doesn't know. Comparing the whole object
        // proves that loading hands it on without dropping fields.
        const QJsonObject account{{"enabled", true}, {"maxPercent", 30}, {"canEdit", true}, {"extra", "kept"}};
        server().on("GET", kRewards, FakeResponse::json(200, account));
        server().on("PUT", kRewards, FakeResponse::json(200, QJsonObject()));
        auto loaded = awaited(m_controller->loadRewards());
        QCOMPARE(*loaded->value, account);
        auto saved = awaited(m_controller->saveRewards(false, 45));
        QVERIFY(!saved->failed());
        QCOMPARE(compact(sent("PUT", "rewards").first().object()), QByteArray(R"({"enabled":false,"maxPercent":45})"));
        // Still one GET after the save: saving does not load the settings again.
        QCOMPARE(count("GET", "rewards"), 1);
        server().on("PUT", kRewards, FakeResponse::error(403, "FORBIDDEN"));
        // Unlike the points actions, which return a code, a refused save reaches the caller as an
        // ApiException carrying it.
        auto refused = awaited(m_controller->saveRewards(true, 10));
        QCOMPARE(refused->errorAs<ApiException>()->code(), QStringLiteral("FORBIDDEN"));
        server().on("GET", kRewards, FakeResponse::json(200, QJsonArray()));
        QVERIFY(awaited(m_controller->loadRewards())->failed());
    }

    void disposedSendsNothingAndNotifiesNobody()
    {
        refresh(false);
        server().holdAll("POST", kRedeem);
        auto action = start(m_controller->redeem(100, QStringLiteral("pts-1-1")));
        QTRY_COMPARE(server().pending().size(), 1);
        // Attached once the redeem is under way, so the notification of its start isn't counted
        // and any signal seen comes after dispose().
        QSignalSpy changed(m_controller.get(), &PointsController::changed);
        m_controller->dispose();
        server().pending().first()->respond(FakeResponse::json(200, QJsonObject()));
        // The action under way still runs to its end after dispose(), but it neither notifies nor
        // sends its closing refresh. A refresh asked for afterwards returns at once, leaving the
        // opening refresh's summary request as the only one.
        VM_AWAIT(action);
        auto after = start(m_controller->refresh());
        QVERIFY(after->done);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(count("GET", "points"), 1);
    }
};

// Runs on a QCoreApplication: these tests need an event loop but no widgets. The moc include below
// is needed because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(PointsControllerTest)
#include "points_controller_test.moc"
