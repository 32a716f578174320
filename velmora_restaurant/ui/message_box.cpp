/*
 * Shows a message box without blocking and delivers the pressed button as a coroutine result. The
 * three shorthands go through show, which records the text and then either takes a queued answer
 * without making a box, or opens one and waits for it to finish. The queue and the last text are
 * shared by the whole process, so they carry over until resetTestHooks.
 */
#include "velmora_restaurant/ui/message_box.h"

#include "velmora_restaurant/platform/completion.h"

#include <QPushButton>
#include <QQueue>

namespace velmora {

namespace {

struct TestHooks
{
    QQueue<MessageBox::Button> answers;
    QString lastText;
};

TestHooks& hooks()
{
    static TestHooks instance;
    return instance;
}

// show is a plain function, not a coroutine, so a ready answer needs this one to become a Task.
QCoro::Task<MessageBox::Button> answerAtOnce(MessageBox::Button answer)
{
    co_return answer;
}

// Takes `answered` by value so that it lives in the coroutine's frame for the whole wait.
QCoro::Task<MessageBox::Button> waitForAnswer(Completion<int> answered)
{
    auto waiting = answered.wait();
    const std::optional<int> result = co_await std::move(waiting);
    co_return result ? static_cast<MessageBox::Button>(*result) : QMessageBox::NoButton;
}

} // namespace

QCoro::Task<MessageBox::Button> MessageBox::show(QWidget* parent, QMessageBox::Icon icon, QString title, QString text,
                                                 Buttons buttons, Button defaultButton)
{
    // Recorded before the queue is looked at, so lastText covers answered and opened boxes alike.
    hooks().lastText = text;
    if (!hooks().answers.isEmpty()) {
        return answerAtOnce(hooks().answers.dequeue());
    }

    auto* box = new QMessageBox(icon, title, text, buttons, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    Completion<int> answered;
    // The connection holds the resolver: when the box goes away without an answer, the connection
    // and with it the resolver are dropped, and the waiter gets NoButton instead of hanging.
    QObject::connect(box, &QDialog::finished, box, answered.resolver());
    // open returns at once, unlike exec; the answer arrives through `finished`, connected above.
    box->open();
    return waitForAnswer(std::move(answered));
}

QCoro::Task<MessageBox::Button> MessageBox::question(QWidget* parent, QString title, QString text, Buttons buttons,
                                                     Button defaultButton)
{
    return show(parent, QMessageBox::Question, std::move(title), std::move(text), buttons, defaultButton);
}

QCoro::Task<MessageBox::Button> MessageBox::information(QWidget* parent, QString title, QString text)
{
    return show(parent, QMessageBox::Information, std::move(title), std::move(text));
}

QCoro::Task<MessageBox::Button> MessageBox::warning(QWidget* parent, QString title, QString text)
{
    return show(parent, QMessageBox::Warning, std::move(title), std::move(text));
}

void MessageBox::setNextAnswer(Button answer)
{
    // First in, first out, one answer per box: Yes then No answers the next two.
    hooks().answers.enqueue(answer);
}

QString MessageBox::lastText()
{
    return hooks().lastText;
}

void MessageBox::resetTestHooks()
{
    hooks().answers.clear();
    hooks().lastText.clear();
}

} // namespace velmora
