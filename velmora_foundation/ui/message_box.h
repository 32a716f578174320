#pragma once

#include "velmora_foundation/ui/dialog_frame.h"

#include <QMessageBox>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

// Message boxes that a coroutine can await without a nested event loop: the box is opened
// window-modal with open() and the answer comes back when it closes.
//
// Test hook: setNextAnswer queues the answer of the next box, which is then not shown at all, so
// that screen tests never wait on a modal window (Yes and OK confirm a confirmation). lastText
// tells what the last box said.
class MessageBox
{
public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

    // A question that a feature asks before it does what cannot be undone, in the program's dialog
    // frame with the feature's own words on its two buttons.
    struct Confirmation
    {
        QString language;
        // Shown above the question; none: the question stands alone.
        QString title;
        QString text;
        QString cancelLabel;
        QString confirmLabel;
        // The dialog's key; the frame's title and buttons are keyed from `keyPrefix`
        // (DialogFrame::build), the question by `textKey` when given.
        QString dialogKey;
        QString keyPrefix;
        QString textKey;
        DialogFrameOptions frame;
    };

    MessageBox() = delete;

    // The button the user chose (Escape chooses the escape button); NoButton when the box was
    // closed through its title bar or destroyed with its parent before it answered.
    static QCoro::Task<Button> show(QWidget* parent, QMessageBox::Icon icon, QString title, QString text,
                                    Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);

    static QCoro::Task<Button> question(QWidget* parent, QString title, QString text,
                                        Buttons buttons = Buttons(QMessageBox::Yes | QMessageBox::No),
                                        Button defaultButton = QMessageBox::NoButton);
    static QCoro::Task<Button> information(QWidget* parent, QString title, QString text);
    static QCoro::Task<Button> warning(QWidget* parent, QString title, QString text);
    // True only when the confirming button was chosen; false for the cancelling one, Escape, the
    // title bar's close or the box gone with its parent.
    static QCoro::Task<bool> confirm(QWidget* parent, Confirmation confirmation);

    // Test hooks.
    static void setNextAnswer(Button answer);
    static QString lastText();
    static void resetTestHooks();
};

} // namespace velmora
