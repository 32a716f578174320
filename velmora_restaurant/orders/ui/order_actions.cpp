/*
 * Turns the state of an order into the next step the user may take and shows the buttons for it.
 * setOrder() asks offerFor() for the step, makes missing buttons through the ensure functions,
 * then updates those that exist. A press goes the other way, through launchOrderTask() to the
 * OrdersController, with a dialog flow in between for accept and reject. Nothing here listens to
 * the controller, so the owner has to call setOrder() again when the order, its busy state, the
 * roles or the language change.
 */
#include "velmora_restaurant/orders/ui/order_actions.h"

#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/swap_guard.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/l10n/orders_texts.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/answer_dialogs.h"
#include "velmora_restaurant/orders/ui/fit_button.h"
#include "velmora_restaurant/orders/ui/order_tasks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

OrderActions::OrderActions(OrdersController& orders, bool compact, QWidget* parent)
    : QWidget(parent), m_orders{orders}, m_compact{compact}
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
}

// The status is tested before the type, so a new or accepted order gets its step whatever its
// type. After that a delivery needs the restaurant's own driver and the right to run deliveries,
// other orders the right to complete. A ready delivery with a platform driver therefore offers
// nothing, while a ready pickup offers complete to a user who may complete orders.
OrderActions::Offer OrderActions::offerFor(const Order& order, const OrdersController& orders)
{
    if (order.status == OrderStatus::placed)
        return Offer::answer;
    if (order.status == OrderStatus::accepted)
        return Offer::prepare;
    if (order.type == OrderType::delivery) {
        if (!order.driver || !order.driver->own() || !orders.permissions().runOwnDelivery())
            return Offer::none;
        if (order.status == OrderStatus::ready)
            return Offer::ownOut;
        if (order.status == OrderStatus::pickedUp)
            return Offer::ownDelivered;
        return Offer::none;
    }
    if (order.status == OrderStatus::ready && orders.permissions().completeOrder())
        return Offer::complete;
    return Offer::none;
}

// Visibility is set last and for all buttons made so far: groups of earlier offers stay in the
// column and have to be hidden, and a new group appears with its texts and enabled state in place.
void OrderActions::setOrder(const Order& order, const QString& language)
{
    m_order = order;
    m_language = language;
    // Both are read before anything changes: the old offer for takePlaceOf(), and whether the user
    // could see, and so be clicking, the old buttons.
    const Offer before = m_offer;
    const bool shown = isVisible();
    m_offer = offerFor(order, m_orders);
    const bool busy = m_orders.isBusy(order.id);
    const auto pick = [&](const UiText& full, const UiText& brief) {
        return (m_compact ? brief : full).pick(language);
    };

    if (m_offer == Offer::answer) {
        ensureAnswer();
        WidgetStyle::setText(m_accept, pick(orders_texts::acceptIn20, words::accept));
        WidgetStyle::setText(m_reject, words::reject.pick(language));
        // Replaces the 3 to 1 set in ensureAnswer(): accept gets about three quarters of the row,
        // in compact form about two thirds.
        m_answer->setStretch(0, m_compact ? 2 : 3);
        m_answer->setStretch(1, 1);
        for (QPushButton* b : {m_accept, m_reject})
            WidgetStyle::setEnabled(b, !busy);
    }
    // What follows Ready (handed over, out for delivery) takes Ready's place under the preparation
    // row's room, and an order with nothing left to do here keeps the main action's room too.
    const bool keepsRoom = m_keepsRoom && m_offer != Offer::answer && order.status != OrderStatus::placed;
    // The row is made even for an order first seen after its preparation, since a widget that does
    // not exist cannot keep room.
    if (m_offer == Offer::prepare || keepsRoom) {
        ensurePrepare();
        WidgetStyle::setText(m_extendTitle, orders_texts::extendPrep.pick(language));
        WidgetStyle::setRole(m_extendTitle, language, VmTextRole::bodySmall);
        WidgetStyle::setTextColor(m_extendTitle, vm(this).textMuted);
        const QString suffix = words::minutesSuffix.pick(language);
        // The "+" goes inside the number's left-to-right piece: outside it, an Arabic card draws it
        // after the digits ("5+").
        WidgetStyle::setText(m_extend5, signedFigure(5, u"5") + suffix);
        WidgetStyle::setText(m_extend10, signedFigure(10, u"10") + suffix);
        m_extend5->setObjectName(QStringLiteral("extend-5-") + order.id);
        m_extend10->setObjectName(QStringLiteral("extend-10-") + order.id);
        WidgetStyle::setText(m_ready, pick(orders_texts::orderReady, orders_texts::readyShort));
        for (QPushButton* b : {m_extend5, m_extend10, m_ready})
            WidgetStyle::setEnabled(b, !busy);
    }
    if (m_offer == Offer::ownOut) {
        ensureSingle<VmCompactButton, VmRegularButton>(m_ownOut)->setObjectName(QStringLiteral("own-out-button"));
        WidgetStyle::setText(m_ownOut, orders_texts::outForDelivery.pick(language));
    }
    if (m_offer == Offer::ownDelivered) {
        ensureSingle<VmCompactSuccessButton, VmRegularSuccessButton>(m_ownDelivered)
            ->setObjectName(QStringLiteral("own-delivered-button"));
        WidgetStyle::setText(m_ownDelivered, orders_texts::delivered.pick(language));
    }
    if (m_offer == Offer::complete) {
        ensureSingle<VmCompactSuccessButton, VmRegularSuccessButton>(m_complete)
            ->setObjectName(QStringLiteral("complete-button-") + order.id);
        WidgetStyle::setText(m_complete, orders_texts::handedToCustomer.pick(language));
    }
    for (QPushButton* b : {m_ownOut, m_ownDelivered, m_complete}) {
        if (b)
            WidgetStyle::setEnabled(b, !busy);
    }

    // The answer row is a layout, which cannot be hidden itself, so its two buttons are; both
    // exist whenever the layout does.
    if (m_answer) {
        WidgetStyle::setVisible(m_accept, m_offer == Offer::answer);
        WidgetStyle::setVisible(m_reject, m_offer == Offer::answer);
    }
    if (m_prepare) {
        WidgetStyle::keepRoomWhenHidden(m_prepare, keepsRoom);
        WidgetStyle::setVisible(m_prepare, m_offer == Offer::prepare);
    }
    if (m_ready) {
        // Ready's own room is kept only while no other button stands there. Take a pickup on the
        // detail screen: once ready, complete is shown and m_ready gives up its room; once handed
        // over, the offer is none and the hidden m_ready holds the room again.
        WidgetStyle::keepRoomWhenHidden(m_ready, keepsRoom && m_offer == Offer::none);
        WidgetStyle::setVisible(m_ready, m_offer == Offer::prepare);
    }
    if (m_ownOut)
        WidgetStyle::setVisible(m_ownOut, m_offer == Offer::ownOut);
    if (m_ownDelivered)
        WidgetStyle::setVisible(m_ownDelivered, m_offer == Offer::ownDelivered);
    if (m_complete)
        WidgetStyle::setVisible(m_complete, m_offer == Offer::complete);
    // With room to keep, the view stays visible though empty, because a hidden view would give up
    // the room of its children too.
    WidgetStyle::setVisible(this, m_offer != Offer::none || keepsRoom);
    if (shown)
        takePlaceOf(before);
}

// An unchanged offer pauses nothing, so a poll during the same step does not block presses.
// Otherwise the extend buttons pause along with the main one, as findChildren() also reaches those
// nested in the preparation row.
void OrderActions::takePlaceOf(Offer before)
{
    if (before == m_offer)
        return;
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isVisibleTo(this))
            SwapGuard::pause(button);
    }
}

void OrderActions::ensureAnswer()
{
    if (m_answer)
        return;
    m_answer = new QHBoxLayout;
    m_answer->setSpacing(8);
    m_accept = sized<VmCompactButton, VmRegularButton>();
    m_accept->setObjectName(QStringLiteral("accept-button"));
    m_reject = sized<VmCompactOutlinedStrongButton, VmRegularOutlinedStrongButton>();
    m_reject->setObjectName(QStringLiteral("reject-button"));
    m_answer->addWidget(m_accept, 3);
    m_answer->addWidget(m_reject, 1);
    connect(m_accept, &QPushButton::clicked, this, &OrderActions::acceptOrder);
    connect(m_reject, &QPushButton::clicked, this, &OrderActions::rejectOrder);
    m_column->addLayout(m_answer);
}

// Makes the extend row and, below it in the column, the Ready button; m_prepare guards both.
void OrderActions::ensurePrepare()
{
    if (m_prepare)
        return;
    m_prepare = new QWidget(this);
    auto* row = new FlowLayout(m_prepare, 8, 8);
    row->setRowAlignment(Qt::AlignTop);
    m_extendTitle = new QLabel(m_prepare);
    row->addWidget(m_extendTitle);
    // The two buttons wrap together, never one under the other.
    auto* buttons = new QWidget(m_prepare);
    auto* pair = new QHBoxLayout(buttons);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(8);
    m_extend5 = new VmSlimOutlinedButton(buttons);
    m_extend10 = new VmSlimOutlinedButton(buttons);
    for (QPushButton* b : {m_extend5, m_extend10}) {
        b->setCursor(Qt::PointingHandCursor);
        // In a dialog, Enter could otherwise press an auto-default button.
        b->setAutoDefault(false);
        pair->addWidget(b);
    }
    row->addWidget(buttons);
    connect(m_extend5, &QPushButton::clicked, this, [this] { extend(5); });
    connect(m_extend10, &QPushButton::clicked, this, [this] { extend(10); });
    m_column->addWidget(m_prepare);
    ensureSingle<VmCompactSuccessButton, VmRegularSuccessButton>(m_ready)->setObjectName(
        QStringLiteral("ready-button"));
}

template <class Compact, class Regular> QPushButton* OrderActions::sized()
{
    if (m_compact)
        return new FitButton<Compact>(this);
    return new FitButton<Regular>(this);
}

template <class Compact, class Regular> QPushButton* OrderActions::ensureSingle(QPushButton*& button)
{
    if (!button) {
        button = sized<Compact, Regular>();
        addSingle(button);
    }
    return button;
}

// One handler serves the four single buttons and finds its step by comparing the pressed button
// with the members at click time. The last branch takes whatever is not named before it, so
// another single button needs its own test here or it would complete the order.
void OrderActions::addSingle(QPushButton* made)
{
    connect(made, &QPushButton::clicked, this, [this, made] {
        if (made == m_ready)
            run(Offer::prepare);
        else if (made == m_ownOut)
            run(Offer::ownOut);
        else if (made == m_ownDelivered)
            run(Offer::ownDelivered);
        else
            run(Offer::complete);
    });
    m_column->addWidget(made);
}

QString OrderActions::heading() const
{
    return orderHeading(AppL10n::of(m_language), m_order, m_orders.permissions().viewFinance());
}

OrderAnswerFlow OrderActions::answerFlow()
{
    return OrderAnswerFlow(OrderAnswerFlow::answersOf(m_orders), answerQuestions(this, m_language, heading()));
}

// The dialog first, then the controller; nothing of the view is touched afterwards, so the card
// may be rebuilt or gone by then.
void OrderActions::acceptOrder()
{
    const OrderAnswerFlow flow = answerFlow();
    // The flow and the id are copied into the task: while a dialog is open setOrder() may bring
    // another order, and the answer still goes to the one whose button was pressed.
    launchOrderTask(this, [flow, orderId = m_order.id] { return withoutResult(flow.accept(orderId)); });
}

void OrderActions::rejectOrder()
{
    const OrderAnswerFlow flow = answerFlow();
    launchOrderTask(this, [flow, orderId = m_order.id] { return withoutResult(flow.reject(orderId)); });
}

// Answer has no call here because its two buttons start dialogs of their own. With no default
// label, a compiler can point out an offer left out of the switch.
void OrderActions::run(Offer offer)
{
    switch (offer) {
    case Offer::prepare:
        launchOrderTask(this, [this] { return withoutResult(m_orders.markReady(m_order.id)); });
        break;
    case Offer::ownOut:
        launchOrderTask(this, [this] { return withoutResult(m_orders.ownOut(m_order.id)); });
        break;
    case Offer::ownDelivered:
        launchOrderTask(this, [this] { return withoutResult(m_orders.ownDelivered(m_order.id)); });
        break;
    case Offer::complete:
        launchOrderTask(this, [this] { return withoutResult(m_orders.complete(m_order.id)); });
        break;
    case Offer::none:
    case Offer::answer:
        break;
    }
}

void OrderActions::extend(int minutes)
{
    launchOrderTask(this, [this, minutes] { return withoutResult(m_orders.extendPrep(m_order.id, minutes)); });
}

} // namespace velmora
