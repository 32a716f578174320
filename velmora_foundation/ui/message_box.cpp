/*
 * Opens dialogs through runDialog and turns their integer result into a button or a yes or no that
 * a coroutine can await. Both show and confirm first record the text and look for a queued test
 * answer, and build a window only when there is none. The queue and the last text are shared by
 * the whole program, so what one test leaves in them reaches the next unless resetTestHooks is
 * called.
 */
#include "velmora_foundation/ui/message_box.h"

#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <QVBoxLayout>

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

QCoro::Task<MessageBox::Button> answerAtOnce(MessageBox::Button answer)
{
    co_return answer;
}

// The task is taken by value so that it lives in this coroutine's frame after show has returned.
QCoro::Task<MessageBox::Button> waitForAnswer(QCoro::Task<int> answered)
{
    // A box gone unanswered finishes as Rejected, which is NoButton's value too.
    const int result = co_await std::move(answered);
    co_return static_cast<MessageBox::Button>(result);
}

QCoro::Task<bool> waitForConfirmation(QCoro::Task<int> answered)
{
    const int result = co_await std::move(answered);
    co_return result == QDialog::Accepted;
}

// Other answers, such as No, Cancel or NoButton, count as a refusal.
QCoro::Task<bool> confirmAtOnce(MessageBox::Button answer)
{
    co_return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
}

} // namespace

QCoro::Task<MessageBox::Button> MessageBox::show(QWidget* parent, QMessageBox::Icon icon, QString title, QString text,
                                                 Buttons buttons, Button defaultButton)
{
    // Recorded before the queue is looked at, so that lastText also works for a box that is never
    // shown.
    hooks().lastText = text;
    if (!hooks().answers.isEmpty()) {
        return answerAtOnce(hooks().answers.dequeue());
    }

    auto* box = new QMessageBox(icon, title, text, buttons, parent);
    // The box deletes itself on closing; nothing here keeps a pointer to it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // With NoButton, QMessageBox picks the default button itself.
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    return waitForAnswer(runDialog(box));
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

QCoro::Task<bool> MessageBox::confirm(QWidget* parent, Confirmation confirmation)
{
    hooks().lastText = confirmation.text;
    if (!hooks().answers.isEmpty())
        return confirmAtOnce(hooks().answers.dequeue());

    auto* dialog = new QDialog(parent);
    dialog->setObjectName(confirmation.dialogKey);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QString& language = confirmation.language;
    const DialogFrame frame = DialogFrame::build(dialog, language, confirmation.title, confirmation.cancelLabel,
                                                 confirmation.confirmLabel, confirmation.keyPrefix, confirmation.frame);
    // A hidden label takes no room in the layout, while an empty one would still leave a gap.
    if (confirmation.title.isEmpty())
        frame.title->hide();
    QLabel* question = plainTextLabel(dialog);
    question->setObjectName(confirmation.textKey);
    setStyledText(question, confirmation.text, vm(dialog).text, language, VmTextRole::bodyLarge);
    frame.content->addWidget(question);
    return waitForConfirmation(runDialog(dialog));
}

void MessageBox::setNextAnswer(Button answer)
{
    // Answers are used up in order: after Yes and then No are queued, the first box gets Yes, the
    // second No, and a third opens for real.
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
