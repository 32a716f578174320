// The stand-in's heartbeat must keep a program run by hand online and on the right clock.
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_backend.h"
#include "tools/standin/standin_flaky.h"
#include "tools/standin/standin_heartbeat.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_restaurant/shell/state/connection_controller.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

class StandinHeartbeatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersWithItsClockAndInterval_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void answersWithItsClockAndInterval()
    {
        QFETCH(bool, signedIn);
        FakePlatform platform;
        standin::StandinHeartbeat::install(platform, [](const QByteArray& authorization) {
            return authorization == "Bearer A1" ? QStringLiteral("u-1") : QString();
        });
        auto backend = std::make_shared<MemoryBackend>();
        PersistentTokenStore store{backend};
        if (signedIn)
            store.write(Tokens{"A1", "R1"});
        ApiClient client{platform.baseUrl(), store};
        // The machine's clock an hour behind the server's.
        ManualClock clock{QDateTime::currentDateTimeUtc().addSecs(-3600)};
        ConnectionController controller{client, clock, ConnectionController::Timing{}};
        controller.start(QStringLiteral("rest-1"));
        QTRY_VERIFY(!controller.isBeating());
        QCOMPARE(platform.count("POST", "/organizations/rest-1/heartbeat"), 1);
        QVERIFY(controller.online());
        QCOMPARE(controller.failures(), 0);
        if (signedIn) {
            QVERIFY2(qAbs(controller.offset().count() - 3600'000) < 10'000,
                     qPrintable(QString::number(controller.offset().count())));
            QCOMPARE(controller.interval(), std::chrono::seconds(standin::StandinHeartbeat::heartbeatSeconds));
        } else {
            // Refused: a client error, which leaves the clock and the state alone.
            QCOMPARE(controller.offset(), 0ms);
        }
    }

    // Behind the stand-in's captive portal every answer is its sign-in page: the program goes offline
    // after two heartbeats, and comes back online once the portal is gone.
    void aCaptivePortalTakesTheProgramOffline()
    {
        standin::FlakyPlatform platform;
        standin::StandinHeartbeat::install(platform, [](const QByteArray&) { return QStringLiteral("u-1"); });
        platform.setCaptivePortal(0, 2);
        QVERIFY(platform.behindCaptivePortal());
        auto backend = std::make_shared<MemoryBackend>();
        PersistentTokenStore store{backend};
        store.write(Tokens{"A1", "R1"});
        ApiClient client{platform.baseUrl(), store};
        ManualClock clock{QDateTime::currentDateTimeUtc()};
        // A server second of 10 ms: the 30 s before the first answer's interval last 300 ms.
        ConnectionController controller{client, clock, ConnectionController::Timing{10ms}};
        int lost = 0;
        QObject::connect(&controller, &ConnectionController::lost, [&lost] { ++lost; });
        controller.start(QStringLiteral("rest-1"));
        QTRY_VERIFY(!controller.online());
        QCOMPARE(lost, 1);
        QTRY_VERIFY_WITH_TIMEOUT(controller.online(), 10000);
        QVERIFY(!platform.behindCaptivePortal());
        controller.dispose();
        QTRY_VERIFY(!controller.isBeating());
    }
};

QTEST_MAIN(StandinHeartbeatTest)
#include "standin_heartbeat_test.moc"
