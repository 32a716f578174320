/*
 * Shows orders as cards and runs the action picked on a card. The sheet redraws its cards from the
 * controller's list at each changed signal, and act() either closes the sheet and calls back, or
 * starts a coroutine for the action. Those coroutines hold copies and QPointers, because the
 * sheet, the controller or the print service may go away while they wait. Failures to mark, print
 * or cancel come back as values, and tell() shows them on the sheet. showOrdersSheet() reloads
 * today's orders when they are wanted, then builds and runs the sheet.
 */
#include "velmora_restaurant/counter/ui/orders_sheet.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/top_snack.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_attempt.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/with_approval.h"
#include "velmora_restaurant/counter/ui/manager_pin_dialog.h"
#include "velmora_restaurant/counter/ui/pos_dialog_run.h"
#include "velmora_restaurant/counter/ui/pos_order_card.h"
#include "velmora_restaurant/counter/ui/reason_dialog.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Tells a failure in the sheet while it is still shown.
void tell(const QPointer<QWidget>& sheet, const QString& languageCode, const ActionFailure& failure)
{
    // Two cases are covered: the pointer is null when the sheet was destroyed, and isVisible() is
    // false when it was closed but still exists.
    if (sheet && sheet->isVisible())
        showTopSnack(sheet, actionFailText(PosStrings(languageCode), failure));
}

// The parameters are taken by value because a coroutine keeps them in its frame; references could
// dangle after the first wait.
QCoro::Task<> markReady(QPointer<QWidget> sheet, QPointer<PosController> controller, PosOrder order,
                        QString languageCode)
{
    if (!controller)
        co_return;
    auto marking = attemptPos(controller->markReady(std::move(order)));
    const std::optional<ActionFailure> failure = co_await std::move(marking);
    // Success needs no step here, as the sheet redraws itself when the controller emits changed.
    if (failure)
        tell(sheet, languageCode, *failure);
}

// A receipt or a kitchen ticket: what went wrong is told as it happened (no connection, not
// allowed, a fault of the server).
QCoro::Task<> print(QPointer<QWidget> sheet, QPointer<PrintService> service, QString orderId, TabAction action,
                    QString languageCode)
{
    if (!service)
        co_return;
    // Anything but reprint is treated as a kitchen ticket, so callers may pass only these two
    // actions, as act() does.
    auto printing = attemptPos(action == TabAction::reprint ? service->requestReceipt(std::move(orderId), true)
                                                            : service->requestKitchen(std::move(orderId)));
    const PosAttempt<bool> attempt = co_await std::move(printing);
    // Only the failure is looked at; the bool that a successful attempt carries is ignored.
    if (attempt.failure)
        tell(sheet, languageCode, *attempt.failure);
}

// This is a named coroutine because its parameters live in its own frame. In a coroutine lambda
// the captures belong to the lambda object, which may be gone when the body resumes.
QCoro::Task<PosOrder> cancelWith(QPointer<PosController> controller, PosOrder order, QString reason,
                                 std::optional<QString> pin)
{
    // Without the controller there is no order to return, so the failure is thrown.
    if (!controller)
        throw ActionFailure(ActionFailKind::generic);
    auto cancelling = controller->cancelOrder(std::move(order), std::move(reason), std::move(pin));
    co_return co_await std::move(cancelling);
}

// Works in three steps: ask for the reason, cancel with a manager's approval where needed, then
// reload today's list. Leaving the reason dialog ends it before anything is cancelled.
QCoro::Task<> cancel(QPointer<QWidget> sheet, QPointer<PosController> controller, PosOrder order, bool today,
                     QString languageCode)
{
    const PosStrings strings(languageCode);
    // The refund hint appears once anything was paid: paidMinor 0 gives an empty hint, 1 or more
    // gives the text.
    const QString hint = order.paidMinor >= 1 ? strings(u"cancel_refund_hint") : QString();
    auto asking = askReason(sheet, languageCode, strings(u"cancel_order"), hint, strings(u"cancel_order"));
    const std::optional<QString> reason = co_await std::move(asking);
    // Time passes while the reason is typed, so the sheet and the controller are checked again; if
    // the sheet was closed meanwhile, the order is left alone.
    if (!reason || !sheet || !sheet->isVisible() || !controller)
        co_return;
    // Order and reason are copied on each call, not moved out of the captures, so the action can
    // run again with another PIN.
    const std::function<QCoro::Task<PosOrder>(std::optional<QString>)> action = [controller, order,
                                                                                 reason](std::optional<QString> pin) {
        return cancelWith(controller, order, *reason, std::move(pin));
    };
    const ManagerPinQuestion askPin = [sheet, languageCode](bool wrongPin) {
        return askManagerPin(sheet, languageCode, wrongPin);
    };
    auto approving = withApproval<PosOrder>(sheet.data(), askPin, action);
    const PosAttempt<PosOrder> cancelled = co_await std::move(approving);
    if (cancelled.failure)
        tell(sheet, languageCode, *cancelled.failure);
    // The open tabs refresh themselves; today's list is reloaded.
    if (cancelled.value && today && controller) {
        auto reloading = controller->refreshToday();
        co_await std::move(reloading);
    }
}

// The list reloads after the payment: paid, the order shows neither "Pay" nor an amount due. The
// open tabs refresh themselves.
QCoro::Task<> pay(OrdersSheet::PayCallback paying, QPointer<PosController> controller, PosOrder order, bool today)
{
    // `paying` is this coroutine's own copy of the callback, so it stays alive until the payment
    // ends, even if the sheet is gone by then.
    auto payment = paying(std::move(order));
    co_await std::move(payment);
    // The payment's task gives no result, so the reload does not depend on whether the order was
    // in fact paid.
    if (today && controller) {
        auto reloading = controller->refreshToday();
        co_await std::move(reloading);
    }
}

} // namespace

OrdersSheet::OrdersSheet(QWidget* context, PosController& controller, PrintService& printService, Options options,
                         OrderCallback add, PayCallback pay, const QString& languageCode)
    : BottomSheet(context, languageCode, QStringLiteral("orders"), 0.75), m_controller{&controller},
      m_printService{&printService}, m_options{options}, m_add{std::move(add)}, m_pay{std::move(pay)}
{
    const PosStrings strings(languageCode);
    const VmColors& colors = vm(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(strings(options.today ? u"today_orders" : u"tabs"));
    title->setObjectName(QStringLiteral("orders-title"));
    WidgetStyle::setTextStyle(title, colors.text, languageCode, VmTextRole::titleLarge, 800);
    header->addWidget(title, 1);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("orders-close"));
    close->setIcon(Icons::icon(IconName::close, colors.text));
    close->setIconSize(QSize(22, 22));
    close->setToolTip(strings(u"close"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    body()->addLayout(header);

    m_empty = new QLabel(strings(options.today ? u"today_empty" : u"tabs_empty"));
    m_empty->setObjectName(QStringLiteral("orders-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    WidgetStyle::setTextStyle(m_empty, colors.textMuted, languageCode, VmTextRole::bodyLarge);
    body()->addWidget(m_empty, 1);

    m_scroll = fittedScroll(nullptr, Qt::ScrollBarAsNeeded);
    m_scroll->setObjectName(QStringLiteral("orders-list"));
    m_cards = scrolledColumn(m_scroll, QMargins(), 8);
    // The stretch stays the last item of the column for as long as the sheet lives. It keeps a few
    // cards at the top, and rebuild() counts on it being there.
    m_cards->addStretch(1);
    body()->addWidget(m_scroll, 1);

    // The constructor calls rebuild() itself as well, since the signal reports only later changes.
    connect(&controller, &PosController::changed, this, &OrdersSheet::rebuild);
    rebuild();
}

void OrdersSheet::rebuild()
{
    if (!m_controller)
        return;
    const QList<PosOrder>& orders = m_options.today ? m_controller->today() : m_controller->tabs();
    // Exactly one of the two is shown, so the empty text and the list take the same place in the
    // sheet.
    m_empty->setVisible(orders.isEmpty());
    m_scroll->setVisible(!orders.isEmpty());
    // The list is drawn again every few seconds: the cashier keeps the place they scrolled to.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // Stops at one item, which is the stretch. takeAt() hands over the layout item without
    // deleting it or its widget, so both are dealt with here. The card goes to discardLater()
    // because its own click handler may still be running when the list changes.
    while (m_cards->count() > 1) {
        QLayoutItem* item = m_cards->takeAt(0);
        discardLater(item->widget());
        delete item;
    }
    for (const PosOrder& order : orders) {
        const QList<TabAction> actions = tabActions(order, m_options.mayTakePayment, m_options.printOnly);
        // The handler keeps a copy of the order, because `orders` refers to the controller's list,
        // which may change while the card is shown. A click therefore acts on the order as it was
        // drawn.
        auto* card =
            new PosOrderCard(order, actions, languageCode(), [this, order](TabAction action) { act(order, action); });
        // Inserts before the stretch and after the earlier cards: with two cards the count is 3,
        // so the third card goes in at index 2.
        m_cards->insertWidget(m_cards->count() - 1, card);
    }
    // The scroll bar keeps its value within its range, so a position beyond the end of a shorter
    // list is cut to the end.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void OrdersSheet::act(const PosOrder& order, TabAction action)
{
    switch (action) {
    case TabAction::add:
        // Adding is the one action that closes the sheet; the others leave it open, so their
        // outcome can be seen on the cards.
        accept();
        if (m_add)
            m_add(order);
        return;
    case TabAction::pay:
        if (m_pay)
            launchTask(pay(m_pay, m_controller, order, m_options.today), kCounterLogTag, m_controller);
        return;
    case TabAction::ready:
        // `this` becomes a QPointer in the coroutine's parameters, which is how tell() later
        // notices that the sheet was destroyed.
        launchTask(markReady(this, m_controller, order, languageCode()), kCounterLogTag, m_controller);
        return;
    case TabAction::reprint:
    case TabAction::kitchen:
        launchTask(print(this, m_printService, order.id, action, languageCode()), kCounterLogTag, m_printService);
        return;
    case TabAction::cancel:
        launchTask(cancel(this, m_controller, order, m_options.today, languageCode()), kCounterLogTag, m_controller);
        return;
    }
}

QCoro::Task<> showOrdersSheet(QWidget* context, PosController& controller, bool mayTakePayment,
                              OrdersSheet::OrderCallback add, OrdersSheet::PayCallback pay, PrintService& printService,
                              bool printOnly, bool today, QString languageCode)
{
    // Guards for the reload below: the arguments are a plain pointer and references, which cannot
    // tell whether their objects still exist after a wait.
    QPointer<QWidget> shown(context);
    QPointer<PosController> counter(&controller);
    QPointer<PrintService> printing(&printService);
    if (today) {
        // Reloading before the sheet is built lets its first rebuild() draw the fresh list. The
        // open tabs are shown as the controller holds them.
        auto reloading = controller.refreshToday();
        co_await std::move(reloading);
    }
    if (!shown || !counter || !printing)
        co_return;
    auto* sheet = new OrdersSheet(shown, *counter, *printing, {mayTakePayment, printOnly, today}, std::move(add),
                                  std::move(pay), languageCode);
    auto running = runPosDialogToEnd(sheet);
    co_await std::move(running);
}

} // namespace velmora
