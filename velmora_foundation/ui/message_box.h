#pragma once

#include <QMessageBox>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

// Message boxes that a coroutine can await without a nested event loop: the box is opened
// window-modal with open() and the answer comes back when it closes.
//
// Test hook: setNextAnswer queues the answer of the next box, which is then not shown at all, so
// that screen tests never wait on a modal window. lastText tells what the last box said.
class MessageBox
{
public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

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

    // Test hooks.
    static void setNextAnswer(Button answer);
    static QString lastText();
    static void resetTestHooks();
};

} // namespace velmora
