#include "velmora_foundation/core/platform/plugin_wake_lock.h"

#include "velmora_foundation/core/platform/is_windows_app.h"

#include <QDebug>

#if defined(_WIN32)
#include "velmora_foundation/core/platform/native_wake_lock.h"
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace velmora {

namespace {

#if !defined(_WIN32)
constexpr auto service = "org.freedesktop.ScreenSaver";
constexpr auto path = "/org/freedesktop/ScreenSaver";
constexpr auto interface = "org.freedesktop.ScreenSaver";

QDBusMessage screenSaverCall(const char* method)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                          QString::fromLatin1(interface), QString::fromLatin1(method));
}
#endif

} // namespace

PluginWakeLock::PluginWakeLock(QObject* parent) : QObject{parent} {}

PluginWakeLock::~PluginWakeLock()
{
    m_wanted = false;
    release();
}

void PluginWakeLock::enable()
{
    if (!isWindowsApp() || m_wanted)
        return;
    m_wanted = true;
#if defined(_WIN32)
    if (!native::setDisplayRequired(true))
        qDebug().noquote() << "[alert] wake lock refused";
#else
    if (m_cookie || m_pending)
        return;
    m_pending = true;
    QDBusMessage call = screenSaverCall("Inhibit");
    call << QStringLiteral("Velmora Restaurant") << QStringLiteral("Order alerts");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        m_pending = false;
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError()) {
            qDebug().noquote() << "[alert] wake lock: " + reply.error().message();
            return;
        }
        m_cookie = reply.value();
        // Disabled while the request was on its way: let go at once.
        if (!m_wanted)
            release();
    });
#endif
}

void PluginWakeLock::disable()
{
    if (!m_wanted)
        return;
    m_wanted = false;
    release();
}

void PluginWakeLock::release()
{
#if defined(_WIN32)
    if (isWindowsApp())
        native::setDisplayRequired(false);
#else
    if (!m_cookie)
        return;
    QDBusMessage call = screenSaverCall("UnInhibit");
    call << *m_cookie;
    m_cookie.reset();
    // Nothing waits for the answer; a failure leaves nothing to undo.
    QDBusConnection::sessionBus().asyncCall(call);
#endif
}

} // namespace velmora
