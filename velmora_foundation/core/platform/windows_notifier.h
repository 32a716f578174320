#pragma once

#include "velmora_foundation/core/platform/browser_notifier.h"
#include "velmora_foundation/core/platform/toast_sender.h"

#include <memory>

namespace velmora {

// The notifier of the desktop program: flashes the window and sends a toast, but only while the
// user is not looking at the program's window.
class WindowsNotifier final : public BrowserNotifier
{
public:
    static constexpr int toastIdModulus = 100000;

    explicit WindowsNotifier(std::unique_ptr<ToastSender> sender);

    QString permission() const override;
    bool canRequestPermission() const override;
    QString requestPermission() override;
    void show(const QString& title, const QString& body) override;

    int lastToastId() const { return m_lastId; }

private:
    std::unique_ptr<ToastSender> m_sender;
    int m_lastId{0};
};

} // namespace velmora
