// The invite API and controller over the real client against the fake platform: the paths and the
// body sent, the loading and error rules of loud and quiet refreshes, one refresh and one save at a
// time, answers of another shape passed on, and a refresh that began before a save never bringing the
// old message back.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/loyalty/data/invite_api.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(velmora::InviteError)

namespace {

const QString kInfo = QStringLiteral("/organizations/{org}/invite");
const QString kStats = kInfo + QStringLiteral("/stats");
const QString kWelcome = kInfo + QStringLiteral("/welcome-message");
// The id "org/1" travels as one encoded segment.
const QByteArray kInfoPath = "/organizations/org%2F1/invite";

QJsonObject infoJson(const QJsonValue& welcome = QJsonValue())
{
    return QJsonObject{{"code", "AB12CD"},
                       {"url", "https://velmora.app/i/AB12CD"},
                       {"displayUrl", "velmora.app/i/AB12CD"},
                       {"welcomeMessage", welcome},
                       {"welcomeDefaults", QJsonObject{{"ar", "مرحبا"}, {"fr", "Bienvenue"}, {"en", "Welcome"}}},
                       {"reward", QJsonObject{{"amountMinor", 50000}}}};
}

QJsonObject statsJson(int scanned = 12)
{
    return QJsonObject{{"scanned", scanned}, {"registered", 5}, {"ordered", 2}};
}

} // namespace

class InviteControllerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;
    std::unique_ptr<InviteApi> m_api;
    std::unique_ptr<InviteController> m_controller;

    FakePlatform& server() { return m_rig->server; }
    // The requests of `method` to the restaurant's invite path followed by `rest`, as they travelled.
    QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& rest = {})
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : server().requests()) {
            if (r.method == method && r.encodedPath.endsWith(kInfoPath + rest))
                found.append(r);
        }
        return found;
    }
    int infoRequests() { return int(sent("GET").size()); }

    void refresh(bool quiet)
    {
        auto done = start(m_controller->refresh(quiet));
        VM_AWAIT(done);
        QVERIFY(!done->failed());
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {5ms, 5ms}});
        m_rig->signIn();
        server().on("GET", kInfo, FakeResponse::json(200, infoJson()));
        server().on("GET", kStats, FakeResponse::json(200, statsJson()));
        m_api = std::make_unique<InviteApi>(m_rig->client);
        // An id that needs encoding: it must stay one segment of the path.
        m_controller = std::make_unique<InviteController>(*m_api, QStringLiteral("org/1"));
    }
    void cleanup()
    {
        // The session written in init() is in the store before the rig goes.
        auto flushed = start(m_rig->store.flush());
        VM_AWAIT(flushed);
        m_controller.reset();
        m_api.reset();
        m_rig.reset();
    }

    void firstRefreshLoadsBoth()
    {
        QVERIFY(m_controller->loading());
        QVERIFY(!m_controller->info());
        QSignalSpy changed(m_controller.get(), &InviteController::changed);
        refresh(false);
        QVERIFY(!m_controller->loading());
        QCOMPARE(m_controller->info()->code, QStringLiteral("AB12CD"));
        QCOMPARE(m_controller->info()->rewardMinor, 50000);
        QCOMPARE(*m_controller->stats(), (InviteStats{12, 5, 2}));
        QCOMPARE(m_controller->error(), InviteError::none);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(infoRequests(), 1);
        QCOMPARE(int(sent("GET", "/stats").size()), 1);
    }

    void failuresBeforeAnyInfo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<InviteError>("error");
        QTest::newRow("400 loud") << 400 << false << InviteError::forbidden;
        QTest::newRow("403 quiet") << 403 << true << InviteError::forbidden;
        QTest::newRow("500 loud") << 500 << false << InviteError::generic;
    }
    // Without info even a quiet refresh tells its failure; loading ends whatever the outcome.
    void failuresBeforeAnyInfo()
    {
        QFETCH(int, status);
        QFETCH(bool, quiet);
        server().on("GET", kInfo, FakeResponse::error(status, "NO"));
        refresh(quiet);
        QTEST(m_controller->error(), "error");
        QVERIFY(!m_controller->loading());
        QVERIFY(!m_controller->info());
    }

    // No answer: a quiet refresh keeps the data and the error as they were, a loud one says network
    // and keeps the data too.
    void noAnswerOnceInfoIsHeld()
    {
        refresh(false);
        server().on("GET", kStats, FakeResponse::json(200, statsJson(40)));
        server().on("GET", kInfo, FakeResponse::closeMidway());
        refresh(true);
        QCOMPARE(m_controller->error(), InviteError::none);
        QCOMPARE(m_controller->info()->code, QStringLiteral("AB12CD"));
        QCOMPARE(m_controller->stats()->scanned, 12);
        QSignalSpy changed(m_controller.get(), &InviteController::changed);
        refresh(false);
        QCOMPARE(m_controller->error(), InviteError::network);
        QVERIFY(m_controller->info());
        QVERIFY(!m_controller->loading());
        // No loading state while info is held: one change, at the end.
        QCOMPARE(changed.size(), 1);
    }

    void aWrongShapeIsPassedOnWithFlagsCleared()
    {
        server().on("GET", kStats, FakeResponse::json(200, QJsonObject{{"scanned", 1}, {"registered", 1}}));
        auto done = start(m_controller->refresh());
        VM_AWAIT(done);
        QVERIFY(done->failed());
        QVERIFY(!done->errorAs<ApiException>());
        QVERIFY(!m_controller->refreshing());
        QVERIFY(!m_controller->loading());
        QCOMPARE(m_controller->error(), InviteError::none);
    }

    // A refresh asked for while one runs sends nothing: a later request shows it.
    void aRefreshDuringARefreshSendsNothing()
    {
        server().holdAll("GET", kInfo);
        auto first = start(m_controller->refresh());
        QTRY_COMPARE(server().pending().size(), 1);
        auto second = start(m_controller->refresh(true));
        QVERIFY(second->done);
        server().pending().first()->respond(FakeResponse::json(200, infoJson()));
        VM_AWAIT(first);
        server().on("GET", kInfo, FakeResponse::json(200, infoJson()));
        refresh(true);
        QCOMPARE(infoRequests(), 2);
    }

    void startTwiceKeepsOneTimer()
    {
        m_controller = std::make_unique<InviteController>(*m_api, QStringLiteral("org/1"), 40ms);
        // Held, the first refresh runs on whatever the machine's pace: the second start's refresh,
        // and any tick of the timer meanwhile, find it running and send nothing.
        server().holdAll("GET", kInfo);
        m_controller->start();
        m_controller->start();
        QVERIFY(m_controller->isTimerActive());
        QTRY_COMPARE(server().pending().size(), 1);
        auto meanwhile = start(m_controller->refresh(true));
        QVERIFY(meanwhile->done);
        QCOMPARE(infoRequests(), 1);
        server().on("GET", kInfo, FakeResponse::json(200, infoJson()));
        server().pending().first()->respond(FakeResponse::json(200, infoJson()));
        QTRY_VERIFY(m_controller->info().has_value());
        // The timer's refreshes are quiet: a failure then leaves what is shown.
        server().on("GET", kInfo, FakeResponse::error(500, "DOWN"));
        QTRY_VERIFY(infoRequests() >= 3);
        QCOMPARE(m_controller->error(), InviteError::none);
        m_controller->dispose();
        QVERIFY(!m_controller->isTimerActive());
        auto after = start(m_controller->refresh());
        QVERIFY(after->done);
    }

    // Once started, the quiet refreshes run with nothing on screen showing what the controller holds,
    // and stop with it.
    void quietRefreshesRunUntilDisposed()
    {
        m_controller = std::make_unique<InviteController>(*m_api, QStringLiteral("org/1"), 40ms);
        m_controller->start();
        QTRY_VERIFY(m_controller->info().has_value());
        QVERIFY(m_controller->isTimerActive());
        const int asked = infoRequests();
        QTRY_VERIFY(infoRequests() >= asked + 2);
        m_controller->dispose();
        QVERIFY(!m_controller->isTimerActive());
    }

    void saveSendsTheMessageOrNull_data()
    {
        QTest::addColumn<std::optional<WelcomeTexts>>("message");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("French only") << std::optional<WelcomeTexts>(WelcomeTexts{{"fr", "Salut"}})
                                     << QByteArray(R"({"message":{"fr":"Salut"}})");
        QTest::newRow("defaults") << std::optional<WelcomeTexts>() << QByteArray(R"({"message":null})");
    }
    void saveSendsTheMessageOrNull()
    {
        QFETCH(std::optional<WelcomeTexts>, message);
        QFETCH(QByteArray, body);
        refresh(false);
        server().on("PUT", kWelcome, FakeResponse::json(200, infoJson(QJsonObject{{"fr", "Salut"}})));
        auto saving = start(m_controller->saveWelcome(message));
        QVERIFY(m_controller->saving());
        VM_AWAIT(saving);
        QCOMPARE(saving->value, std::optional<bool>(true));
        QVERIFY(!m_controller->saving());
        const RecordedRequest request = sent("PUT", "/welcome-message").last();
        QCOMPARE(QJsonDocument(request.object()).toJson(QJsonDocument::Compact), body);
        QCOMPARE(*m_controller->info()->welcomeMessage, (WelcomeTexts{{"fr", "Salut"}}));
        QCOMPARE(m_controller->stats()->scanned, 12);
    }

    void aRefusedSaveKeepsTheErrorAndInfo()
    {
        refresh(false);
        server().on("PUT", kWelcome, FakeResponse::error(422, "TOO_LONG"));
        auto saving = awaited(m_controller->saveWelcome(WelcomeTexts{{"fr", "x"}}));
        QCOMPARE(saving->value, std::optional<bool>(false));
        QCOMPARE(m_controller->error(), InviteError::none);
        QVERIFY(!m_controller->info()->welcomeMessage);
        QVERIFY(!m_controller->saving());
    }

    void aSaveDuringASaveReturnsFalse()
    {
        refresh(false);
        server().holdAll("PUT", kWelcome);
        auto first = start(m_controller->saveWelcome(std::nullopt));
        QTRY_COMPARE(server().pending().size(), 1);
        auto second = start(m_controller->saveWelcome(WelcomeTexts{{"fr", "x"}}));
        QVERIFY(second->done);
        QCOMPARE(second->value, std::optional<bool>(false));
        server().pending().first()->respond(FakeResponse::json(200, infoJson()));
        VM_AWAIT(first);
        QCOMPARE(first->value, std::optional<bool>(true));
        QCOMPARE(int(sent("PUT", "/welcome-message").size()), 1);
    }

    // The refresh read the old message before the save stored the new one; landing last, it keeps
    // the saved message (and still brings its counts).
    void aSlowRefreshLeavesTheSavedMessage()
    {
        refresh(false);
        server().holdAll("GET", kInfo);
        server().on("GET", kStats, FakeResponse::json(200, statsJson(30)));
        auto refreshing = start(m_controller->refresh(true));
        QTRY_COMPARE(server().pending().size(), 1);
        server().on("PUT", kWelcome, FakeResponse::json(200, infoJson(QJsonObject{{"en", "Hi"}})));
        auto saving = awaited(m_controller->saveWelcome(WelcomeTexts{{"en", "Hi"}}));
        QCOMPARE(saving->value, std::optional<bool>(true));
        server().pending().first()->respond(FakeResponse::json(200, infoJson()));
        VM_AWAIT(refreshing);
        QCOMPARE(*m_controller->info()->welcomeMessage, (WelcomeTexts{{"en", "Hi"}}));
        QCOMPARE(m_controller->stats()->scanned, 30);
        // The next refresh takes the platform's info again.
        server().on("GET", kInfo, FakeResponse::json(200, infoJson(QJsonObject{{"en", "Hello"}})));
        refresh(true);
        QCOMPARE(*m_controller->info()->welcomeMessage, (WelcomeTexts{{"en", "Hello"}}));
    }

    void disposedNotifiesNobody()
    {
        QSignalSpy changed(m_controller.get(), &InviteController::changed);
        m_controller->dispose();
        auto done = start(m_controller->refresh());
        QVERIFY(done->done);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(infoRequests(), 0);
    }
};

QTEST_GUILESS_MAIN(InviteControllerTest)
#include "invite_controller_test.moc"
