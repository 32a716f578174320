/*
 * Puts a question that is answered later between a request to leave and the leaving itself.
 * leaveThen runs the action at once or hands it to askToLeave. The two share m_asking, which holds
 * off a second question, and m_letGo, which ends the asking for good.
 */
#include "velmora_foundation/ui/leave_guard.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/message_box.h"

#include <QWidget>

namespace velmora {

LeaveGuard::LeaveGuard(QWidget* owner, Ask ask, QString logTag)
    : QObject(owner), m_owner(owner), m_ask(std::move(ask)), m_logTag(std::move(logTag))
{
}

bool LeaveGuard::holdsWork() const
{
    return !m_letGo && m_ask().has_value();
}

bool LeaveGuard::leaveThen(std::function<void()> leave)
{
    // A request made while a question is open is dropped with its action; Yes runs the first
    // request's action.
    if (m_asking)
        return false;
    const std::optional<Question> question = m_letGo ? std::nullopt : m_ask();
    if (!question) {
        leave();
        return true;
    }
    m_asking = true;
    launchTask(askToLeave(*question, std::move(leave)), m_logTag, this);
    return false;
}

QCoro::Task<> LeaveGuard::askToLeave(Question question, std::function<void()> leave)
{
    QPointer<LeaveGuard> self(this);
    // Yes and No read plainly in every language, where the toolkit's "Discard" does not.
    auto asking = MessageBox::question(m_owner, question.title, question.text,
                                       MessageBox::Buttons(QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
    const MessageBox::Button answer = co_await std::move(asking);
    if (!self)
        co_return;
    m_asking = false;
    if (answer != QMessageBox::Yes)
        co_return;
    // Set before leaving, so that if `leave` leads back into leaveThen, that call passes without a
    // question.
    m_letGo = true;
    leave();
}

} // namespace velmora
