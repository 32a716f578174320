#include "velmora_restaurant/counter/state/pos_sale_flow.h"

#include "velmora_restaurant/counter/domain/cart_send.h"
#include "velmora_restaurant/counter/state/customer_display_publisher.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/print_service.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

namespace velmora {

PosSaleFlow::PosSaleFlow(PosController& controller, CustomerDisplayPublisher& display, PrintService* printService,
                         PosPrintPrefs* printPrefs, Screen screen, QObject* parent)
    : QObject(parent), m_controller{controller}, m_display{&display}, m_printService{printService},
      m_printPrefs{printPrefs}, m_screen{std::move(screen)}
{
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

QCoro::Task<PosSaleFlow::Sent> PosSaleFlow::send(bool thenPay, std::optional<PosFailure> refused)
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
        auto approving = withApproval<CartSend>(this, m_screen.managerPin, action, std::move(refused));
        attempt = co_await std::move(approving);
    }
    if (!self)
        co_return Sent{};
    if (attempt.failure)
        co_return Sent{attempt.failure, false};
    // Waiting for the platform's answer beside the cart, its strip says so; the payment, which
    // needs the order, is taken from the open tabs once the platform made it.
    if (!attempt.value || attempt.value->setAside)
        co_return Sent{};
    // Kept on disk to be sent later: the outbox stored it before the controller answered.
    if (!attempt.value->order)
        co_return Sent{std::nullopt, true};
    if (thenPay) {
        auto paying = pay(*attempt.value->order);
        co_await std::move(paying);
    }
    co_return Sent{};
}

QCoro::Task<> PosSaleFlow::pay(PosOrder order)
{
    QPointer<PosSaleFlow> self(this);
    auto paying = m_screen.payment(std::move(order));
    const std::optional<PayResult> result = co_await std::move(paying);
    if (!self || !result)
        co_return;
    auto refreshing = m_controller.refreshTabs();
    co_await std::move(refreshing);
    // A partial payment, or one kept in the outbox, is not the end of the sale.
    if (!self || !result->paid)
        co_return;
    if (m_display)
        m_display->publishPaid(result->changeMinor);
    const QString orderId = result->order.id;
    QPointer<PrintService> printer = m_printService;
    if (printer && m_printPrefs && m_printPrefs->autoReceipt())
        printer->printReceiptLater(orderId);
    const std::function<void()> printAgain = [printer, orderId] {
        if (printer)
            printer->printReceiptLater(orderId);
    };
    auto showing = m_screen.paid(result->order, result->changeMinor, printAgain);
    co_await std::move(showing);
}

QCoro::Task<std::optional<PosFailure>> PosSaleFlow::hold()
{
    if (m_holding)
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
    } catch (const PosFailure& refused) {
        co_return refused;
    }
    co_return std::nullopt;
}

} // namespace velmora
