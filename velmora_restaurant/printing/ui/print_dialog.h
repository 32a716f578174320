#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

// The printer and copies chosen in the print window.
struct PrinterChoice
{
    QString printer;
    int copies{1};
};

// The print window that asks for a printer when none is stored. The window itself is a widget,
// so the interface installs the opener at start-up; below the interface only this service is known.
//
// Test hook: an answer queued with setNextChoice, setNextCancel or setNextUnavailable answers the next request at once,
// without any window, so that tests never wait on a modal window. UI thread only.
class PrintDialog
{
public:
    struct Answer
    {
        // False when no printer could be chosen at all: no opener installed, no printer installed,
        // or the window accepted without a printer. That print fails.
        bool shown{false};
        // None when the user closed the window without printing: that print is cancelled.
        std::optional<PrinterChoice> choice;
    };
    using Opener = std::function<QCoro::Task<Answer>()>;

    PrintDialog() = delete;

    static QCoro::Task<Answer> ask();
    static void setOpener(Opener opener);

    // Test hooks.
    static void setNextChoice(PrinterChoice choice);
    static void setNextCancel();
    // The next request finds no printer to choose.
    static void setNextUnavailable();
    // How many times a print window was asked for since the last reset.
    static int askCount();
    static void resetTestHooks();
};

} // namespace velmora
