#pragma once

#include "velmora_foundation/core/platform/toast_sender.h"

#include <QObject>

namespace velmora {

// The toast sender of the desktop, over native_toast.h: on Windows the program registers with the
// toast service; elsewhere it posts silent desktop notifications to org.freedesktop.Notifications
// on the session bus. Its one initialisation runs with the first send and is never repeated, also
// not after a failure, which turns toasts off for the run.
// Activating any of our toasts runs the tap action of the last toast sent, or brings the window
// to the front when there is none.
class PluginToast final : public QObject, public ToastSender
{
    Q_OBJECT
    Q_DISABLE_COPY(PluginToast)

public:
    explicit PluginToast(QObject* parent = nullptr);
    ~PluginToast() override;

    void send(int id, const QString& title, const QString& body, TapAction onTap, FailureHandler onFailure) override;

    // The user activated one of our toasts.
    void activate();

private:
    bool initialize();

    enum class InitState { notYet, ready, failed };
    InitState m_init{InitState::notYet};
    TapAction m_lastTap;
};

} // namespace velmora
