/*
 * Turns a notification into a flashing window and a toast, skipping both while the user is already
 * working in that window. Permission is fixed as granted, so nothing is left to request.
 */
#include "velmora_foundation/core/platform/windows_notifier.h"

#include "velmora_foundation/core/platform/window_glue.h"

#include <QDebug>

namespace velmora {

WindowsNotifier::WindowsNotifier(std::unique_ptr<ToastSender> sender) : m_sender{std::move(sender)} {}

QString WindowsNotifier::permission() const
{
    return QStringLiteral("granted");
}

bool WindowsNotifier::canRequestPermission() const
{
    return false;
}

QString WindowsNotifier::requestPermission()
{
    return QStringLiteral("granted");
}

void WindowsNotifier::show(const QString& title, const QString& body)
{
    if (appWindowIsForeground())
        return;
    flashAppWindow();
    // Ids start at 1 and 99999 is followed by 0; the id advances even when there is no sender.
    m_lastId = (m_lastId + 1) % toastIdModulus;
    if (!m_sender)
        return;
    const ToastSender::TapAction onTap = [] { bringAppWindowToFront(); };
    const ToastSender::FailureHandler onFailure = [](const QString& error) {
        qDebug().noquote() << "[toast] تعذّر الإشعار: " + error;
    };
    m_sender->send(m_lastId, title, body, onTap, onFailure);
}

} // namespace velmora
