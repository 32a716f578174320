// Every system but Windows: the display wake lock as an inhibition of org.freedesktop.ScreenSaver
// on the session bus. The bus answers later, so the state of the lock lives here for the run.
#include "velmora_foundation/core/platform/native_wake_lock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

#include <optional>

namespace velmora::native {

namespace {

constexpr auto screenSaverService = "org.freedesktop.ScreenSaver";
constexpr auto screenSaverPath = "/org/freedesktop/ScreenSaver";
constexpr auto screenSaverInterface = "org.freedesktop.ScreenSaver";

struct Inhibition
{
    bool wanted{false};
    bool pending{false};        // an Inhibit call waits for its answer
    std::optional<uint> cookie; // the inhibition held
};

Inhibition& inhibition()
{
    static Inhibition state;
    return state;
}

QDBusMessage screenSaverCall(const char* method)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(screenSaverService), QString::fromLatin1(screenSaverPath),
                                          QString::fromLatin1(screenSaverInterface), QString::fromLatin1(method));
}

void uninhibit()
{
    Inhibition& state = inhibition();
    if (!state.cookie)
        return;
    QDBusMessage call = screenSaverCall("UnInhibit");
    call << *state.cookie;
    state.cookie.reset();
    // Nothing waits for the answer; a failure leaves nothing to undo.
    QDBusConnection::sessionBus().asyncCall(call);
}

void onInhibitAnswered(QDBusPendingCallWatcher* done)
{
    done->deleteLater();
    Inhibition& state = inhibition();
    state.pending = false;
    const QDBusPendingReply<uint> reply = *done;
    if (reply.isError()) {
        qDebug().noquote() << "[alert] wake lock: " + reply.error().message();
        return;
    }
    state.cookie = reply.value();
    // Let go while the request was on its way: release at once.
    if (!state.wanted)
        uninhibit();
}

} // namespace

bool setDisplayRequired(bool required) noexcept
{
    Inhibition& state = inhibition();
    state.wanted = required;
    if (!required) {
        uninhibit();
        return true;
    }
    if (state.cookie || state.pending)
        return true;
    // The answer is heard on the UI thread for as long as the application runs.
    QObject* context = QCoreApplication::instance();
    if (!context)
        return false;
    state.pending = true;
    QDBusMessage call = screenSaverCall("Inhibit");
    call << QStringLiteral("Velmora Restaurant") << QStringLiteral("Order alerts");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, &onInhibitAnswered);
    return true;
}

} // namespace velmora::native
