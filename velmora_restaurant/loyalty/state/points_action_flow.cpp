/*
 * Takes one points action from a typed form to a request sent through the controller. next()
 * checks the texts and stores the accepted amount, phone and reference; send() hands those values
 * to doSend(), which ends either in sent() or back at the form with a fault. m_confirming and
 * m_sending guard the order: next() works only at the form, back() and send() only at the
 * confirmation, and none of them while a request is out.
 */
#include "velmora_restaurant/loyalty/state/points_action_flow.h"

#include "velmora_foundation/core/api/failure_log.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/domain/points_reference.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"

namespace velmora {

PointsActionFlow::PointsActionFlow(PointsController& controller, PointsAction action, QObject* parent)
    : QObject{parent}, m_controller{&controller}, m_action{action}
{
}

PointsActionFlow::~PointsActionFlow() = default;

qint64 PointsActionFlow::maximumMinor() const
{
    if (!m_controller)
        return 0;
    // For a manager the controller never loads withdrawals, so the maximum here is 0.
    if (m_action == PointsAction::withdraw)
        return m_controller->withdrawals() ? m_controller->withdrawals()->balanceMinor : 0;
    return m_controller->summary() ? m_controller->summary()->creditedMinor : 0;
}

bool PointsActionFlow::next(const QString& amountText, const QString& phoneText)
{
    if (m_sending || m_confirming || !m_controller)
        return false;
    const PointsForm::Checked checked = PointsForm::check(m_action, amountText, phoneText, maximumMinor());
    switch (checked.fault) {
    case PointsForm::Fault::badAmount:
        m_fault = Fault::badAmount;
        break;
    case PointsForm::Fault::aboveMaximum:
        m_fault = Fault::aboveMaximum;
        break;
    case PointsForm::Fault::badPhone:
        m_fault = Fault::badPhone;
        break;
    case PointsForm::Fault::none: {
        // With the same phone, an amount of 500 that was refused and is entered again keeps its
        // reference, while 600 makes a new one. Just the last key is remembered, so going back to
        // 500 after 600 makes another.
        const QString key = PointsForm::key(checked.amountMinor, checked.phone);
        if (key != m_lastKey) {
            m_lastKey = key;
            m_reference = makePointsReference(m_controller->clock());
        }
        m_amountMinor = checked.amountMinor;
        m_phone = checked.phone;
        m_fault = Fault::none;
        m_confirming = true;
        break;
    }
    }
    emit changed();
    return m_confirming;
}

void PointsActionFlow::back()
{
    if (m_sending || !m_confirming)
        return;
    m_confirming = false;
    emit changed();
}

void PointsActionFlow::send()
{
    if (m_sending || !m_confirming || !m_controller)
        return;
    // Set before changed() goes out, so a listener calling send() again is turned away.
    m_sending = true;
    m_fault = Fault::none;
    emit changed();
    launchTask(doSend(m_amountMinor, m_phone, m_reference), kLoyaltyLogTag, this);
}

QCoro::Task<> PointsActionFlow::doSend(qint64 amountMinor, QString phone, QString reference)
{
    const QPointer<PointsActionFlow> self(this);
    std::optional<QString> code;
    bool unreadable = false;
    try {
        PointsController& controller = *m_controller;
        auto sending = m_action == PointsAction::redeem ? controller.redeem(amountMinor, reference)
                       : m_action == PointsAction::gift ? controller.gift(phone, amountMinor, reference)
                                                        : controller.requestWithdrawal(amountMinor, reference);
        code = co_await std::move(sending);
    } catch (...) {
        // Taken or not, nobody knows: the reference stays, so the retry cannot post twice.
        logFailure(kLoyaltyLogTag, "points action without a readable answer:", std::current_exception());
        unreadable = true;
    }
    if (!self)
        co_return;
    m_sending = false;
    if (!unreadable && !code) {
        emit changed();
        emit sent();
        co_return;
    }
    // A code of BUSY also ends as refused, though nothing was sent.
    m_fault = unreadable ? Fault::unreadable : Fault::refused;
    m_refusalCode = code.value_or(QString());
    // Back to the form, so that next() can run again: it returns at once while m_confirming is
    // set.
    m_confirming = false;
    emit changed();
}

} // namespace velmora
