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
// Test hook: an answer queued with setNextChoice or setNextCancel answers the next request at once,
// without any window, so that tests never wait on a modal window. UI thread only.
class PrintDialog
{
public:
    struct Answer
    {
        // False when no print window could be shown at all (no opener installed).
        bool shown{false};
        // None when the user closed the window without printing.
        std::optional<PrinterChoice> choice;
    };
    using Opener = std::function<QCoro::Task<std::optional<PrinterChoice>>()>;

    PrintDialog() = delete;

    static QCoro::Task<Answer> ask();
    static void setOpener(Opener opener);

    // Test hooks.
    static void setNextChoice(PrinterChoice choice);
    static void setNextCancel();
    // How many times a print window was asked for since the last reset.
    static int askCount();
    static void resetTestHooks();
};

} // namespace velmora
