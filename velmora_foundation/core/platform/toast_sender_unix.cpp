// Every system but Windows: the toasts of the program as silent desktop notifications of
// org.freedesktop.Notifications on the session bus. The service answers later and tells about the
// user's clicks through its signals, heard by one listener that lives as long as the application.
#include "velmora_foundation/core/platform/native_toast.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

namespace velmora::native {

namespace {

constexpr auto service = "org.freedesktop.Notifications";
constexpr auto path = "/org/freedesktop/Notifications";
constexpr auto interface = "org.freedesktop.Notifications";

// The service's signals, connected by name as D-Bus signals are. They also tell about other
// programs' notifications, so the listener keeps the ids the service gave ours still on screen.
class NotificationListener final : public QObject
{
    Q_OBJECT

public:
    explicit NotificationListener(QObject* parent) : QObject{parent} {}

    ToastActivated onActivated{nullptr};
    QSet<uint> shown;

public slots:
    void onActionInvoked(uint notificationId, const QString& actionKey)
    {
        Q_UNUSED(actionKey)
        if (shown.contains(notificationId) && onActivated)
            onActivated();
    }

    void onNotificationClosed(uint notificationId, uint reason)
    {
        Q_UNUSED(reason)
        shown.remove(notificationId);
    }
};

// Made by the first initialisation that reached the service; the application owns it.
QPointer<NotificationListener> g_listener;

std::wstring busError(const QDBusConnection& bus)
{
    return bus.lastError().message().toStdWString();
}

void onNotifyAnswered(QDBusPendingCallWatcher* done, const ToastFailed& onFailure)
{
    done->deleteLater();
    const QDBusPendingReply<uint> reply = *done;
    if (reply.isError()) {
        if (onFailure)
            onFailure(reply.error().message().toStdWString());
        return;
    }
    if (g_listener)
        g_listener->shown.insert(reply.value());
}

} // namespace

bool initializeToasts(ToastActivated onActivated, std::wstring& error) noexcept
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        error = busError(bus);
        return false;
    }
    if (!g_listener) {
        QObject* application = QCoreApplication::instance();
        if (!application) {
            error = L"no application to hear the notification service";
            return false;
        }
        auto* listener = new NotificationListener(application);
        const bool invoked =
            bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                        QStringLiteral("ActionInvoked"), listener, SLOT(onActionInvoked(uint, QString)));
        bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                    QStringLiteral("NotificationClosed"), listener, SLOT(onNotificationClosed(uint, uint)));
        if (!invoked) {
            error = busError(bus);
            delete listener;
            return false;
        }
        g_listener = listener;
    }
    g_listener->onActivated = onActivated;
    return true;
}

void showToast(int id, const std::wstring& title, const std::wstring& body, ToastFailed onFailure) noexcept
{
    (void)id; // The service numbers the notifications itself.
    if (!g_listener) {
        if (onFailure)
            onFailure(L"toasts are not initialised");
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("Notify"));
    // The program rings its own tones, so the notification itself stays silent.
    QVariantMap hints;
    hints.insert(QStringLiteral("suppress-sound"), true);
    hints.insert(QStringLiteral("desktop-entry"), QString::fromWCharArray(toastAppUserModelId));
    call << QString::fromWCharArray(toastAppName) << uint{0} << QString{} << QString::fromStdWString(title)
         << QString::fromStdWString(body) << QStringList{QStringLiteral("default"), QString{}} << hints << int{-1};
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), g_listener);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, g_listener,
        [onFailure = std::move(onFailure)](QDBusPendingCallWatcher* done) { onNotifyAnswered(done, onFailure); });
}

} // namespace velmora::native

#include "toast_sender_unix.moc"
