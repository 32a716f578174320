#include "velmora_restaurant/counter/state/pos_sale_flow.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/domain/cart_send.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/state/customer_display_publisher.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QTimer>

namespace velmora {

PosSaleFlow::PosSaleFlow(PosController& controller, PrintService* printService, PosPrintPrefs* printPrefs,
                         QObject* parent)
    : QObject(parent), m_controller{controller}, m_printService{printService}, m_printPrefs{printPrefs}
{
    connect(&m_controller, &PosController::cameBack, this, &PosSaleFlow::onCameBack);
    connect(&m_controller, &PosController::setAsideTaken, this, &PosSaleFlow::onTaken);
}

void PosSaleFlow::attach(const QObject* page, Screen screen)
{
    m_page = page;
    m_screen = std::move(screen);
    // Told once the page that attached is made and shown, not while it is being made.
    if (!m_kept.isEmpty())
        QTimer::singleShot(0, this, &PosSaleFlow::tellKept);
}

void PosSaleFlow::detach(const QObject* page)
{
    if (m_page != page)
        return;
    m_page = nullptr;
    // Its calls hold the page: they go with it.
    m_screen = Screen{};
}

const PosSaleFlow::Screen* PosSaleFlow::screen() const
{
    return m_page ? &m_screen : nullptr;
}

QScopeGuard<std::function<void()>> PosSaleFlow::busyWhile(bool& flag)
{
    flag = true;
    emit changed();
    const QPointer<PosSaleFlow> self(this);
    return QScopeGuard<std::function<void()>>([self, &flag] {
        if (!self)
            return;
        flag = false;
        emit self->changed();
    });
}

QCoro::Task<PosSaleFlow::Sent> PosSaleFlow::send(bool thenPay, std::optional<ActionFailure> refused)
{
    // One send at a time: a second press or key while the first waits sends nothing.
    if (m_sending)
        co_return Sent{};
    QPointer<PosSaleFlow> self(this);
    PosAttempt<CartSend> attempt;
    {
        const auto idle = busyWhile(m_sending);
        // Asked again as long as the platform wants a manager; the cart came back as it was.
        PosController* controller = &m_controller;
        const std::function<QCoro::Task<CartSend>(std::optional<QString>)> action =
            [controller](std::optional<QString> pin) { return controller->send(std::move(pin)); };
        // Asked on the screen attached at the time of each question.
        const ManagerPinQuestion question = [this](bool wrongPin) { return askManagerPin(wrongPin); };
        auto approving = withApproval<CartSend>(this, question, action, std::move(refused));
        attempt = co_await std::move(approving);
    }
    if (!self)
        co_return Sent{};
    if (attempt.failure)
        co_return Sent{.refused = attempt.failure};
    if (!attempt.value)
        co_return Sent{};
    const QString key = attempt.value->key;
    m_payAfter.remove(key);
    // Waiting for the platform's answer beside the cart, its strip says so; the payment, which
    // needs the order, is taken once the platform made it (onTaken).
    if (attempt.value->setAside) {
        if (thenPay && m_controller.waitsFor(key))
            m_payAfter.insert(key);
        co_return Sent{};
    }
    // Kept on disk to be sent later: the outbox stored it before the controller answered. Its
    // order may be made long after, when the customer is gone: it is paid from the open tabs.
    if (!attempt.value->order)
        co_return Sent{.saved = true, .unpaid = thenPay};
    if (thenPay) {
        // The screen that was to take the payment went meanwhile: the order waits in the open tabs.
        if (!screen())
            co_return Sent{.unpaid = true, .number = attempt.value->order->number};
        auto paying = pay(*attempt.value->order);
        co_await std::move(paying);
    }
    co_return Sent{};
}

QCoro::Task<> PosSaleFlow::sendAndTell(bool thenPay, std::optional<ActionFailure> refused)
{
    QPointer<PosSaleFlow> self(this);
    auto sending = send(thenPay, std::move(refused));
    const Sent sent = co_await std::move(sending);
    if (self)
        tell(sent);
}

QCoro::Task<std::optional<QString>> PosSaleFlow::askManagerPin(bool wrongPin)
{
    const Screen* shown = screen();
    if (!shown)
        co_return std::nullopt;
    auto asking = shown->managerPin(wrongPin);
    co_return co_await std::move(asking);
}

bool PosSaleFlow::canAsk() const
{
    const Screen* shown = screen();
    return shown && !m_sending && !m_paying && (!shown->canAsk || shown->canAsk());
}

void PosSaleFlow::tell(Sent sent)
{
    // A sale taken or waiting on has nothing to tell: the counter reports it as every sale.
    if (!sent.refused && !sent.saved && !sent.unpaid)
        return;
    // Kept for the next screen, after what was kept before it.
    const Screen* shown = screen();
    if (!shown || !m_kept.isEmpty()) {
        m_kept.append(std::move(sent));
        return;
    }
    if (shown->tell)
        shown->tell(std::move(sent));
}

void PosSaleFlow::tellKept()
{
    const Screen* shown = screen();
    if (!shown)
        return;
    const std::function<void(Sent)> tellOn = shown->tell;
    const QList<Sent> kept = std::exchange(m_kept, {});
    for (const Sent& sent : kept) {
        if (tellOn)
            tellOn(sent);
    }
}

void PosSaleFlow::onCameBack(const QString& key, const ActionFailure& failure)
{
    const bool thenPay = m_payAfter.remove(key);
    // The platform wants a manager for a cart that came back into the empty cart: the approval goes
    // on as if it had answered at once, unless the cashier is busy with another send or dialog.
    const ActionFailKind kind = failure.kind();
    if ((kind == ActionFailKind::needsApproval || kind == ActionFailKind::wrongPin) && canAsk()) {
        launchTask(sendAndTell(thenPay, failure), kCounterLogTag, this);
        return;
    }
    tell(Sent{.refused = failure});
}

void PosSaleFlow::onTaken(const QString& key, const PosOrder& order)
{
    if (!m_payAfter.remove(key))
        return;
    if (canAsk()) {
        launchTask(pay(order), kCounterLogTag, this);
        return;
    }
    // Another sale or dialog has the cashier now: the order waits in the open tabs.
    tell(Sent{.unpaid = true, .number = order.number});
}

QCoro::Task<> PosSaleFlow::pay(PosOrder order)
{
    // Without a screen nobody takes it: the order stays in the open tabs.
    if (!screen())
        co_return;
    QPointer<PosSaleFlow> self(this);
    const auto idle = busyWhile(m_paying);
    auto paying = m_screen.payment(std::move(order));
    const std::optional<PayResult> result = co_await std::move(paying);
    if (!self || !result)
        co_return;
    auto refreshing = m_controller.refreshTabs();
    co_await std::move(refreshing);
    // A partial payment, or one kept in the outbox, is not the end of the sale.
    if (!self || !result->paid)
        co_return;
    if (const Screen* shown = screen(); shown && shown->display)
        shown->display->publishPaid(result->changeMinor);
    const QString orderId = result->order.id;
    QPointer<PrintService> printer = m_printService;
    if (printer && m_printPrefs && m_printPrefs->autoReceipt())
        printer->printReceiptLater(orderId);
    const std::function<void()> printAgain = [printer, orderId] {
        if (printer)
            printer->printReceiptLater(orderId);
    };
    // Shown on the page attached now; with none (it went meanwhile) the sale ended all the same.
    const Screen* shown = screen();
    if (!shown)
        co_return;
    auto showing = shown->paid(result->order, result->changeMinor, printAgain);
    co_await std::move(showing);
}

QCoro::Task<std::optional<ActionFailure>> PosSaleFlow::hold()
{
    if (m_holding || !screen())
        co_return std::nullopt;
    QPointer<PosSaleFlow> self(this);
    auto asking = m_screen.holdLabel();
    const std::optional<QString> label = co_await std::move(asking);
    if (!self || !label)
        co_return std::nullopt;
    const auto idle = busyWhile(m_holding);
    try {
        auto holding = m_controller.holdCart(*label);
        co_await std::move(holding);
    } catch (const ActionFailure& refused) {
        co_return refused;
    }
    co_return std::nullopt;
}

} // namespace velmora
