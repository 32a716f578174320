#include "velmora_foundation/core/platform/plugin_toast.h"

#include "velmora_foundation/core/platform/window_glue.h"

#include <QDebug>
#include <QPointer>

#if defined(_WIN32)
#include "velmora_foundation/core/platform/native_toast.h"
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#endif

namespace velmora {

namespace {

#if !defined(_WIN32)
constexpr auto service = "org.freedesktop.Notifications";
constexpr auto path = "/org/freedesktop/Notifications";
constexpr auto interface = "org.freedesktop.Notifications";
#else
// The native layer calls back without a context; there is one toast sender per run.
PluginToast* g_activeSender = nullptr;
#endif

} // namespace

PluginToast::PluginToast(QObject* parent) : QObject{parent} {}

PluginToast::~PluginToast()
{
#if defined(_WIN32)
    if (g_activeSender == this)
        g_activeSender = nullptr;
#endif
}

void PluginToast::activate()
{
    if (m_lastTap)
        m_lastTap();
    else
        bringAppWindowToFront();
}

bool PluginToast::initialize()
{
    if (m_init != InitState::notYet)
        return m_init == InitState::ready;
    m_init = InitState::failed;
#if defined(_WIN32)
    g_activeSender = this;
    std::wstring error;
    if (!native::initializeToasts(
            [] {
                if (g_activeSender)
                    g_activeSender->activate();
            },
            error)) {
        qDebug().noquote() << "[toast] تعذّر تهيئة الإشعارات: " + QString::fromStdWString(error);
        return false;
    }
#else
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qDebug().noquote() << "[toast] تعذّر تهيئة الإشعارات: " + bus.lastError().message();
        return false;
    }
    const bool invoked =
        bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                    QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
    if (!invoked) {
        qDebug().noquote() << "[toast] تعذّر تهيئة الإشعارات: " + bus.lastError().message();
        return false;
    }
#endif
    m_init = InitState::ready;
    return true;
}

void PluginToast::send(int id, const QString& title, const QString& body, TapAction onTap, FailureHandler onFailure)
{
    if (!initialize())
        return;
    m_lastTap = std::move(onTap);
#if defined(_WIN32)
    std::wstring error;
    if (!native::showToast(id, title.toStdWString(), body.toStdWString(), error) && onFailure)
        onFailure(QString::fromStdWString(error));
#else
    Q_UNUSED(id)
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("Notify"));
    // The program rings its own tones, so the notification itself stays silent.
    QVariantMap hints;
    hints.insert(QStringLiteral("suppress-sound"), true);
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(appUserModelId));
    call << QString::fromLatin1(appName) << uint{0} << QString{} << title << body
         << QStringList{QStringLiteral("default"), QString{}} << hints << int{-1};
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, onFailure = std::move(onFailure)](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<uint> reply = *done;
                if (reply.isError()) {
                    if (onFailure)
                        onFailure(reply.error().message());
                    return;
                }
                m_shown.insert(reply.value());
            });
#endif
}

void PluginToast::onActionInvoked(uint notificationId, const QString& actionKey)
{
    Q_UNUSED(actionKey)
    if (m_shown.contains(notificationId))
        activate();
}

void PluginToast::onNotificationClosed(uint notificationId, uint reason)
{
    Q_UNUSED(reason)
    m_shown.remove(notificationId);
}

} // namespace velmora
