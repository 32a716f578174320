#pragma once

#include <QString>

#include <functional>

namespace velmora {

// Shows one toast on the desktop.
class ToastSender
{
public:
    using TapAction = std::function<void()>;
    using FailureHandler = std::function<void(const QString& error)>;

    virtual ~ToastSender() = default;

    // Shows a silent toast under `id`; `onTap` runs when the user activates it. A failure to show
    // is handed to `onFailure` (possibly later, from the event loop), never swallowed.
    virtual void send(int id, const QString& title, const QString& body, TapAction onTap, FailureHandler onFailure) = 0;
};

} // namespace velmora
