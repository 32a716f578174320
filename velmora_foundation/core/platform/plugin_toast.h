#pragma once

#include "velmora_foundation/core/platform/toast_sender.h"

#include <QObject>
#include <QSet>

namespace velmora {

// The toast sender of the desktop. On Windows it registers the program with the toast service
// (native_toast.h); elsewhere it posts silent desktop notifications to
// org.freedesktop.Notifications on the session bus. Its one initialisation runs with the first
// send and is never repeated, also not after a failure, which turns toasts off for the run.
// Activating any of our toasts runs the tap action of the last toast sent, or brings the window
// to the front when there is none.
class PluginToast final : public QObject, public ToastSender
{
    Q_OBJECT
    Q_DISABLE_COPY(PluginToast)

public:
    static constexpr const char* appName = "Velmora Restaurant";
    static constexpr const char* appUserModelId = "Velmora.Restaurant";

    explicit PluginToast(QObject* parent = nullptr);
    ~PluginToast() override;

    void send(int id, const QString& title, const QString& body, TapAction onTap, FailureHandler onFailure) override;

    // The user activated one of our toasts.
    void activate();

private slots:
    // The notification service's signals (connected by name, as D-Bus signals are).
    void onActionInvoked(uint notificationId, const QString& actionKey);
    void onNotificationClosed(uint notificationId, uint reason);

private:
    bool initialize();

    enum class InitState { notYet, ready, failed };
    InitState m_init{InitState::notYet};
    TapAction m_lastTap;
    // The notification ids the server gave our toasts still on screen: the service's signals
    // also tell about other programs' notifications.
    QSet<uint> m_shown;
};

} // namespace velmora
