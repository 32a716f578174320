// The stand-in's heartbeat must keep a program run by hand online and on the right clock.
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_backend.h"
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
};

QTEST_MAIN(StandinHeartbeatTest)
#include "standin_heartbeat_test.moc"
