#include "tests/foundation/platform/scoped_env.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/platform/plugin_toast.h"
#include "velmora_foundation/core/platform/plugin_wake_lock.h"
#include "velmora_foundation/core/platform/window_glue.h"
#include "velmora_foundation/core/platform/windows_notifier.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

struct Notification
{
    QString appName;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    uint id{};
};

// The desktop's notification service as the test plays it. While `refusal` is set, it answers
// every notification with that error instead.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<Notification> received;
    QString refusal;
    int refused{0};

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(icon)
        Q_UNUSED(timeout)
        if (!refusal.isEmpty()) {
            ++refused;
            sendErrorReply(QDBusError::AccessDenied, refusal);
            return 0;
        }
        const uint id = 700 + static_cast<uint>(received.size());
        received.append({appName, summary, body, actions, hints, id});
        return id;
    }
    // Answers at once; served in turn with the calls before it (see busRoundTrip).
    void Sync() {}
};

// The screen saver as the test plays it.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QList<uint> inhibited;
    QList<uint> released;

public slots:
    uint Inhibit(const QString& appName, const QString& reason)
    {
        Q_UNUSED(appName)
        Q_UNUSED(reason)
        inhibited.append(41 + static_cast<uint>(inhibited.size()));
        return inhibited.last();
    }
    void UnInhibit(uint cookie) { released.append(cookie); }
};

std::unique_ptr<QWidget> showHostWindow()
{
    auto host = std::make_unique<QWidget>();
    host->setObjectName("HOST_RUNNER_WIN32_WINDOW");
    host->resize(400, 300);
    host->show();
    host->activateWindow();
    return host;
}

bool minimised(const QWidget& widget)
{
    return widget.windowHandle()->windowStates() & Qt::WindowMinimized;
}

// A call over the program's own bus connection to the test's services, answered: the bus keeps the
// order of each connection's messages, and the services serve their calls in turn, so every call
// the program made before has been answered and every signal the services sent before has been
// delivered; the answers are then handled once the events already posted have run.
bool busRoundTrip()
{
    const QDBusMessage sync = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Sync"));
    const QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(sync);
    const bool answered = QTest::qWaitFor([&call] { return call.isFinished(); }) && !call.isError();
    test::drainPostedEvents();
    return answered;
}

} // namespace

class AlertDbusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The services live on a connection of their own, so every call really crosses the bus.
        m_services = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-desktop")));
        QVERIFY2(m_services->isConnected(), "run under dbus-run-session");
        QVERIFY(m_services->registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(m_services->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_notifications,
                                           QDBusConnection::ExportAllSlots));
        QVERIFY(m_services->registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        QVERIFY(m_services->registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_screenSaver,
                                           QDBusConnection::ExportAllSlots));
    }

    void cleanupTestCase()
    {
        m_services.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-desktop"));
    }

    void notifiesSilentlyOnlyWhenTheWindowIsNotInFront()
    {
        auto host = showHostWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        WindowsNotifier notifier(std::make_unique<PluginToast>());

        // In front: nothing at all, not even the toast id moves on.
        notifier.show("New order", "#12");
        QCOMPARE(notifier.lastToastId(), 0);

        host->showMinimized();
        QTRY_VERIFY(minimised(*host));
        notifier.show("New order", "#13");
        QCOMPARE(notifier.lastToastId(), 1);
        QTRY_COMPARE(m_notifications.received.size(), 1);
        const Notification& sent = m_notifications.received.first();
        QCOMPARE(sent.appName, QStringLiteral("Velmora Restaurant"));
        QCOMPARE(sent.summary, QStringLiteral("New order"));
        QCOMPARE(sent.body, QStringLiteral("#13"));
        QCOMPARE(sent.hints.value("suppress-sound").toBool(), true);
        QCOMPARE(sent.hints.value("desktop-entry").toString(), QStringLiteral("Velmora.Restaurant"));
        QVERIFY(sent.actions.contains("default"));

        // The user clicks the notification: the window comes back to the front.
        QVERIFY(busRoundTrip()); // the notification's id has come back
        QDBusMessage clicked = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                          QStringLiteral("org.freedesktop.Notifications"),
                                                          QStringLiteral("ActionInvoked"));
        clicked << sent.id << QStringLiteral("default");
        QVERIFY(m_services->send(clicked));
        QTRY_VERIFY(!minimised(*host));
        QTRY_VERIFY(appWindowIsForeground());

        // Back in front: still exactly one notification.
        notifier.show("New order", "#14");
        // Checks that no second notification goes out.
        QVERIFY(busRoundTrip());
        QCOMPARE(m_notifications.received.size(), 1);
    }

    void anotherProgramsNotificationIsNotOurs()
    {
        auto host = showHostWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        host->showMinimized();
        QTRY_VERIFY(minimised(*host));
        PluginToast toast;
        QDBusMessage clicked = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                          QStringLiteral("org.freedesktop.Notifications"),
                                                          QStringLiteral("ActionInvoked"));
        int taps = 0;
        toast.send(1, "t", "b", [&taps] { ++taps; }, {});
        QTRY_COMPARE(m_notifications.received.size(), 2);
        QVERIFY(busRoundTrip()); // the notification's id has come back
        clicked << uint{9999} << QStringLiteral("default");
        QVERIFY(m_services->send(clicked));
        // Checks that the other program's click runs nothing once it has arrived.
        QVERIFY(busRoundTrip());
        QCOMPARE(taps, 0);
        QVERIFY(minimised(*host));
    }

    // A refused notification is told to the sender's failure handler, unless the sender is gone
    // by the time the refusal comes back.
    void refusalReachesOnlyALiveSender()
    {
        m_notifications.refusal = QStringLiteral("too many notifications");
        QStringList failures;
        const ToastSender::FailureHandler onFailure = [&failures](const QString& error) { failures.append(error); };
        PluginToast toast;
        toast.send(1, "New order", "#12", {}, onFailure);
        QTRY_COMPARE(failures, QStringList{QStringLiteral("too many notifications")});

        auto gone = std::make_unique<PluginToast>();
        gone->send(2, "New order", "#13", {}, onFailure);
        gone.reset();
        QTRY_COMPARE(m_notifications.refused, 2);
        // Checks that the refusal, once it has come back, tells nobody.
        QVERIFY(busRoundTrip());
        QCOMPARE(failures.size(), 1);
        m_notifications.refusal.clear();
    }

    void wakeLockInhibitsAndReleasesTheScreenSaver()
    {
        test::ScopedEnv marker("VELMORA_TEST_RUN", std::nullopt);
        {
            PluginWakeLock lock;
            lock.enable();
            lock.enable();
            QTRY_COMPARE(m_screenSaver.inhibited.size(), 1);
            QVERIFY(busRoundTrip()); // the cookie has come back
            lock.disable();
            QTRY_COMPARE(m_screenSaver.released, (QList<uint>{41}));

            // Disabled before the answer came: the lock is let go as soon as it is granted.
            lock.enable();
            lock.disable();
            QTRY_COMPARE(m_screenSaver.released, (QList<uint>{41, 42}));
        }
        QCOMPARE(m_screenSaver.inhibited.size(), 2);
    }

    void inertUnderTheTestRunMarker()
    {
        QVERIFY(qEnvironmentVariableIsSet("VELMORA_TEST_RUN"));
        const qsizetype before = m_screenSaver.inhibited.size();
        PluginWakeLock lock;
        lock.enable();
        // Checks that no inhibition goes out.
        QVERIFY(busRoundTrip());
        QCOMPARE(m_screenSaver.inhibited.size(), before);
    }

private:
    std::unique_ptr<QDBusConnection> m_services;
    FakeNotifications m_notifications;
    FakeScreenSaver m_screenSaver;
};

QTEST_MAIN(AlertDbusTest)
#include "alert_dbus_test.moc"
