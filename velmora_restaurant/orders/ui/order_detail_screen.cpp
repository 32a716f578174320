/*
 * Builds the page of one order and renews it as the order changes. rebuild() runs at construction,
 * on each change of the controller and on a change of language or theme. It takes the snapshot or
 * looks the id up in the controller, then compares everything the page depends on with the last
 * Shown and calls fill() if something differs. fill() makes a whole new body from top to bottom
 * through Builder and swaps it into the scroll area. When the lookup finds nothing, the body is
 * dropped and closeGone() leaves the page from the event loop.
 */
#include "velmora_restaurant/orders/ui/order_detail_screen.h"

#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/second_ticker.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/centred_column.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/guarded_action.h"
#include "velmora_foundation/ui/icon_label_button.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/l10n/order_detail_texts.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/l10n/receipt_texts.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/order_actions.h"
#include "velmora_restaurant/orders/ui/order_line_tile.h"
#include "velmora_restaurant/orders/ui/order_tag.h"
#include "velmora_restaurant/orders/ui/prep_timer.h"
#include "velmora_restaurant/orders/ui/receipt_screen.h"
#include "velmora_restaurant/orders/ui/schedule_tags.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {
using receipt_texts::kDeliveryFee;
using receipt_texts::kDeposit;
using receipt_texts::kOrderNote;
using receipt_texts::kSubtotal;

// Upper limit for the width of the text column; fill() hands it to centredColumn(), so a wide
// window does not stretch the lines.
constexpr int kMaxBodyWidth = 720;

// Holds the one factory shared by all screens. It is empty until setComplaintButtonFactory() is
// called, so fill() tests it before calling it.
OrderDetailScreen::ComplaintButtonFactory& complaintButtonFactory()
{
    // A local static is made on first use, so the factory can be installed before anything else
    // here has run.
    static OrderDetailScreen::ComplaintButtonFactory factory;
    return factory;
}

// The parts of the screen every rebuild starts from.
struct Builder
{
    // Parent of the widgets made here; they are deleted along with it when fill() replaces the
    // body.
    QWidget* body;
    QVBoxLayout* column;
    QString language;
    // A reference, not a copy: a Builder must stay local to one fill() call.
    const VmColors& colors;

    // Adds a wrapping label to the column and returns it, so that the caller can go on to change
    // it, as fill() does to hide the extra preparation line. An empty key leaves the label without
    // an object name.
    QLabel* text(const QString& value, VmTextRole role, const QColor& color, int weight = 0,
                 const QString& key = {}) const
    {
        auto* label = new QLabel(value, body);
        // Notes, addresses and names come through here; plain text keeps a "<b>" typed by a guest
        // as characters instead of markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        if (!key.isEmpty())
            label->setObjectName(key);
        WidgetStyle::setRole(label, language, role, weight);
        WidgetStyle::setTextColor(label, color);
        column->addWidget(label);
        return label;
    }

    // A label at the start and a value at the end.
    void row(const QString& label, const QString& value, bool bold = false, const QString& key = {}) const
    {
        auto* line = new QWidget(body);
        if (!key.isEmpty())
            line->setObjectName(key);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 2, 0, 2);
        auto* start = new QLabel(label, line);
        auto* end = new QLabel(value, line);
        end->setObjectName(QStringLiteral("value"));
        for (QLabel* part : {start, end}) {
            WidgetStyle::setRole(part, language, VmTextRole::bodyLarge, bold ? 700 : 400);
            WidgetStyle::setTextColor(part, colors.text);
        }
        // The label takes the spare width, which pushes the value to the far edge; in a
        // right-to-left layout the two swap sides.
        layout->addWidget(start, 1);
        layout->addWidget(end);
        column->addWidget(line);
    }

    void divider() const
    {
        auto* line = new VmDivider(body);
        column->addWidget(line);
    }

    // A small icon before a text.
    QLabel* iconText(IconName icon, const QString& value, int weight, const QString& key) const
    {
        auto* line = new QWidget(body);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* mark = new QLabel(line);
        // Drawn at the screen's pixel ratio so that the 18-unit icon stays sharp: at ratio 2 it
        // needs 36 device pixels.
        mark->setPixmap(Icons::pixmap(icon, colors.textMuted, 18, body->devicePixelRatioF()));
        auto* label = new QLabel(value, line);
        label->setObjectName(key);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        WidgetStyle::setRole(label, language, VmTextRole::bodyLarge, weight);
        WidgetStyle::setTextColor(label, colors.text);
        // Keeps the icon beside the first line when the text wraps onto several.
        layout->addWidget(mark, 0, Qt::AlignTop);
        layout->addWidget(label, 1);
        column->addWidget(line);
        return label;
    }
};
} // namespace

// What the body shows: it is built again only when one of these changes.
struct OrderDetailScreen::Shown
{
    // The whole order is kept and compared, so a poll that brings the same data leaves the widgets
    // alone.
    Order order;
    OrdersError error{OrdersError::none};
    QString language;
    // Compared by address: a theme change counts as a change when vm() returns another colour set.
    const VmColors* colors{nullptr};
    // Unset while the controller has no restaurant, which differs from an empty list of roles. A
    // change of roles has to rebuild the page because fill() decides from the permissions whether
    // to show money.
    std::optional<QStringList> roles;
    // Lets the start and the end of an action rebuild the page even when the order itself is still
    // the same.
    bool busy{false};

    bool operator==(const Shown&) const = default;
};

// Takes effect at the next fill(); a page already built keeps its body until one of its Shown
// values changes. An empty factory turns the button off.
void OrderDetailScreen::setComplaintButtonFactory(ComplaintButtonFactory factory)
{
    complaintButtonFactory() = std::move(factory);
}

// The ticker and the scroll area must exist before the closing rebuild(), since fill()
// dereferences both. That first call fills the page at once, without waiting for a change of the
// controller.
OrderDetailScreen::OrderDetailScreen(OrdersController& orders, LocaleController& locale, QString orderId,
                                     std::optional<Order> snapshot, QWidget* parent)
    : TitledPage(nullptr, parent), m_orders{orders}, m_locale{locale}, m_orderId{std::move(orderId)},
      m_snapshot{std::move(snapshot)}
{
    setObjectName(QStringLiteral("order-detail"));
    m_ticker = new SecondTicker(orders.clock(), this);
    // The shared page bar, under the keys the order screens have always had.
    setKeys(QStringLiteral("detail-back"), QStringLiteral("detail-title"));

    m_scroll = fittedScroll(nullptr, Qt::ScrollBarAsNeeded);
    setBody(m_scroll);

    connect(&m_orders, &OrdersController::changed, this, &OrderDetailScreen::rebuild);
    followLanguageAndTheme(this, &m_locale, &OrderDetailScreen::rebuild);
    resize(720, 860);
    rebuild();
}

// Defined here, where Shown is complete: the unique_ptr to it cannot be destroyed from the header,
// which only declares the type.
OrderDetailScreen::~OrderDetailScreen() = default;

// Safe to call as often as the controller reports a change, because equal input ends before any
// widget is touched. The back text is set ahead of that check and so is refreshed each time.
void OrderDetailScreen::rebuild()
{
    const QString language = m_locale.locale();
    setBackText(words::back.pick(language));

    // A snapshot wins over the live list, so a page from the history never takes the closing path
    // below.
    const std::optional<Order> order = m_snapshot ? m_snapshot : m_orders.find(m_orderId);
    if (!order) {
        // The order left the live list (completed, rejected, cancelled, handed to a driver): show
        // nothing and go back to the board once this change is over.
        m_shown.reset();
        // With m_shown cleared as well, an order that comes back before the page closes is filled
        // in afresh instead of being taken for unchanged.
        discardLater(m_scroll->takeWidget());
        m_body = nullptr;
        // Several changes can arrive before the timer fires; the flag lets just the first of them
        // schedule closeGone().
        if (!m_closing) {
            m_closing = true;
            // Zero delay still means a later turn of the event loop, so the page is not popped
            // inside the controller's signal. With this as context, the call is dropped if the
            // page is destroyed first.
            QTimer::singleShot(0, this, &OrderDetailScreen::closeGone);
        }
        return;
    }
    Shown shown{*order,
                m_orders.error(),
                language,
                &vm(this),
                m_orders.restaurant() ? std::optional(m_orders.restaurant()->roles) : std::nullopt,
                m_orders.isBusy(m_orderId)};
    // For example, a poll that changes nothing stops here, while one that moves extraPrepMinutes
    // from 0 to 5 goes on to fill().
    if (m_shown && *m_shown == shown)
        return;
    m_shown = std::make_unique<Shown>(std::move(shown));
    fill(*order);
}

// Expects an order that rebuild() has just stored in m_shown. Sections are added in the order they
// appear on the page, and the finished body replaces the old one only at the end, so the old one
// stays in place during the work.
void OrderDetailScreen::fill(const Order& order)
{
    const QString language = m_locale.locale();
    const AppL10n& l10n = AppL10n::of(language);
    const VmColors& colors = vm(this);
    const Permissions permissions = m_orders.permissions();
    const bool moneyRole = permissions.viewFinance();
    // Separates the two modes: live pages get the order actions and adjustable lines, history
    // pages may get the complaint button.
    const bool live = !m_snapshot;

    setTitle(order_detail_texts::title.fill(language, {{QStringLiteral("n"), order.number}}));

    // The body is made anew; the scroll position is kept across polls.
    const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    // Made without a parent; the scroll area takes ownership in setWidget() below.
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 16, 16, 24);
    QVBoxLayout* column = centredColumn(centre, kMaxBodyWidth, 10);
    // The column's own widget, not the holder around it, becomes the parent of what follows, so
    // that the width limit applies to it.
    m_body = column->parentWidget();
    m_body->setObjectName(QStringLiteral("detail-body"));
    const Builder b{m_body, column, language, colors};

    // Chips: type, status, payment, time placed.
    auto* chips = new QWidget(m_body);
    chips->setObjectName(QStringLiteral("detail-chips"));
    auto* chipRow = new FlowLayout(chips, 8, 8);
    chipRow->setRowAlignment(Qt::AlignTop);
    QStringList chipTexts{typeDetail(l10n, order), statusLabel(l10n, order.statusCode),
                          payLabel(l10n, order.paymentMethod)};
    if (order.placedAt)
        chipTexts << clock(order.placedAt);
    for (const QString& chipText : chipTexts) {
        auto* chip = new OrderTag(chips);
        chip->setLook({chipText, std::nullopt, colors.text, colors.surfaceLow, 14});
        WidgetStyle::setRole(chip, language, VmTextRole::labelMedium, 600);
        chip->setMinimumHeight(28);
        chipRow->addWidget(chip);
    }
    column->addWidget(chips);

    if (order.scheduledFor || order.autoAccepted) {
        auto* tags = new ScheduleTags(m_body);
        tags->setOrder(order, language, m_orders.clock().now());
        column->addWidget(tags);
    }

    if (order.status == OrderStatus::rejected) {
        if (order.rejectReasonCode) {
            // A code that maps to no RejectReason yields no line; the note below is tested
            // separately and can still appear.
            if (const auto reason = fromCode<RejectReason>(*order.rejectReasonCode))
                b.text(l10n.text(order_detail_texts::rejectReason) + rejectReasonLabelFor(l10n, *reason),
                       VmTextRole::bodyLarge, colors.error, 600, QStringLiteral("reject-reason-text"));
        }
        if (order.rejectNote && !order.rejectNote->isEmpty())
            b.text(l10n.text(order_detail_texts::rejectNote) + isolate(*order.rejectNote), VmTextRole::bodyMedium,
                   colors.text, 0, QStringLiteral("reject-note-text"));
    }
    if (order.prepMinutes)
        b.text(
            order_detail_texts::prepTime.fill(language, {{QStringLiteral("m"), QString::number(*order.prepMinutes)}}),
            VmTextRole::bodyMedium, colors.text);
    // An order being prepared keeps the room of the line that tells of its extension from the
    // start: "+5 min" must not push the buttons below it down, under the finger that goes on to
    // "+10 min".
    const bool extendable = live && order.status == OrderStatus::accepted;
    if (order.extraPrepMinutes > 0 || extendable) {
        const bool extended = order.extraPrepMinutes > 0;
        // With 0 extra minutes on a live accepted order, the label is filled with 5, hidden, and
        // keeps its height. After "+5 min" the next body shows the same text in the same place. A
        // hidden label gets no object name, so the key finds it only once the order is extended.
        QLabel* extra = b.text(
            order_detail_texts::extraPrep.fill(
                language, {{QStringLiteral("n"), QString::number(extended ? order.extraPrepMinutes : 5)}}),
            VmTextRole::bodyMedium, colors.textMuted, 0, extended ? QStringLiteral("extra-prep-info") : QString());
        if (!extended) {
            WidgetStyle::keepRoomWhenHidden(extra);
            extra->hide();
        }
    }
    // The timer needs a ready time to count towards, and it goes away as soon as the order leaves
    // the accepted state.
    if (order.status == OrderStatus::accepted && order.estimatedReadyAt) {
        auto* timer = new PrepTimer(*m_ticker, m_body);
        timer->setOrder(order, language);
        column->addWidget(timer, 0, Qt::AlignLeading);
    }

    // People.
    if (order.guestName && !order.customerName)
        b.iconText(IconName::badge,
                   l10n.text(order_detail_texts::guest) + QStringLiteral(": ") + isolate(*order.guestName), 700,
                   QStringLiteral("guest-name"));
    if (order.customerPhone) {
        QString customer = l10n.text(order_detail_texts::customer) + QStringLiteral(": ");
        if (order.customerName)
            customer += isolate(*order.customerName) + QStringLiteral(" · ");
        // The isolate keeps a number such as +49 30 123 in left-to-right order inside a
        // right-to-left sentence.
        customer += ltrIsolate(*order.customerPhone);
        QLabel* phone = b.iconText(IconName::person, customer, 400, QStringLiteral("customer-phone"));
        phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
    } else if (order.status == OrderStatus::placed && !order.guestName) {
        b.text(l10n.text(order_detail_texts::phoneHidden), VmTextRole::bodySmall, colors.textMuted, 0,
               QStringLiteral("customer-hidden"));
    }
    // True for orders that are not yet accepted or that ended without being made; these get
    // neither a driver line nor a reprint button.
    const bool settled = order.status == OrderStatus::placed || order.status == OrderStatus::rejected ||
                         order.status == OrderStatus::cancelled;
    if (order.type == OrderType::delivery && !settled) {
        b.text(driverLineText(l10n, order), VmTextRole::bodyLarge, colors.text, 0,
               QStringLiteral("driver-") + order.id);
        if (order.pickupMethod == QStringLiteral("NUMBER") && order.pickedUpAt) {
            // The driver's name is optional at two levels, the driver and the name within it; if
            // either is unset, the general wording for a platform driver stands in.
            const QString driver = order.driver && order.driver->name ? *order.driver->name
                                                                      : l10n.text(order_detail_texts::platformDriver);
            b.text(order_detail_texts::pickedUpByNumber.fill(
                       language, {{QStringLiteral("driver"), driver},
                                  {QStringLiteral("number"), ltrIsolate(u'#' + order.number)},
                                  {QStringLiteral("time"), clock(order.pickedUpAt)}}),
                   VmTextRole::bodySmall, colors.textMuted, 700, QStringLiteral("picked-up-by-number"));
        }
    }
    if (order.address)
        b.text(l10n.text(order_detail_texts::deliverTo) + isolate(*order.address), VmTextRole::bodyMedium, colors.text,
               0, QStringLiteral("delivery-address"));
    if (order.note && !order.note->isEmpty())
        b.text(l10n.text(kOrderNote) + isolate(*order.note), VmTextRole::bodyMedium, colors.text, 0,
               QStringLiteral("order-note"));

    // Lines.
    b.divider();
    // The live flag is passed as the tile's editable argument, so lines of a snapshot carry no
    // adjust button.
    for (const OrderLine& line : order.lines)
        column->addWidget(new OrderLineTile(line, order, live, m_orders, language, m_body));
    b.divider();

    // Money.
    if (moneyRole) {
        // Rows for removed items, delivery fee and deposit appear only for amounts above zero;
        // subtotal and total are shown even at zero.
        if (order.removedMinor > 0)
            b.row(l10n.text(order_detail_texts::removed), money(language, order.removedMinor), false,
                  QStringLiteral("order-removed"));
        b.row(l10n.text(kSubtotal), money(language, order.subtotalMinor), false, QStringLiteral("order-subtotal"));
        if (order.deliveryFeeMinor > 0)
            b.row(l10n.text(kDeliveryFee), money(language, order.deliveryFeeMinor), false,
                  QStringLiteral("order-delivery-fee"));
        b.row(l10n.text(words::total), money(language, order.totalMinor), true, QStringLiteral("order-total"));
        // The deposit is stored as a positive amount and negated for display. With a total of 5000
        // and a credit of 2000, the row shows -2000; the payable amount below is read from the
        // order, not worked out here.
        if (order.depositCreditMinor > 0) {
            b.row(l10n.text(kDeposit), money(language, -order.depositCreditMinor), false,
                  QStringLiteral("order-deposit"));
            b.row(l10n.text(order_detail_texts::customerPays), money(language, order.payableMinor), true,
                  QStringLiteral("order-payable"));
        }
    }

    // The buttons stand at the foot of the body and the room above them takes up what comes and
    // goes as the order moves on (the preparation timer and its added minutes after Ready, the
    // error of an action): Reprint and the main action stay under the finger.
    column->addStretch(1);
    if (m_orders.error() != OrdersError::none)
        b.text(ordersErrorText(l10n, m_orders.error()), VmTextRole::bodyMedium, colors.error, 600,
               QStringLiteral("orders-error"));

    // The cheap conditions come first and the factory test last, so the call in the body cannot
    // reach an empty function.
    if (!live && order.status == OrderStatus::completed && order.type == OrderType::delivery && permissions.manage() &&
        complaintButtonFactory()) {
        // The factory may return null, which leaves the column without a button.
        if (QWidget* complaint = complaintButtonFactory()(m_orders, order, m_body))
            column->addWidget(complaint);
    }

    if (!settled) {
        // The printer stays beside its label in either direction.
        QPushButton* reprint = WidgetStyle::button(new IconLabelButton<VmOutlinedButton>(m_body), "reprint-receipt");
        WidgetStyle::setText(reprint, l10n.text(order_detail_texts::reprint));
        reprint->setIcon(Icons::icon(IconName::printer, colors.text));
        connect(reprint, &QPushButton::clicked, this,
                [this] { GuardedAction::run(this, kOrdersLogTag, [this] { openReceipt(); }); });
        column->addWidget(reprint);
    }

    if (live) {
        auto* actions = new OrderActions(m_orders, false, m_body);
        actions->keepRoomAcrossStates();
        // The actions must know the order before takePlaceOf() and offer() below, since both deal
        // with what this order offers.
        actions->setOrder(order, language);
        // In the place of the last body's actions.
        if (m_shownOffer && isVisible())
            actions->takePlaceOf(*m_shownOffer);
        // Remembered for the next fill(), which compares against it. During construction there is
        // no earlier offer and the page is not visible, so the first body skips takePlaceOf().
        m_shownOffer = actions->offer();
        column->addWidget(actions);
    }

    // The old body may hold the button whose action brought this change.
    discardLater(m_scroll->takeWidget());
    // takeWidget() has to come first: setWidget() deletes a widget still held by the scroll area
    // at once, perhaps in the middle of its own click handler.
    m_scroll->setWidget(holder);
    // The scroll bar limits the value to its range, so a saved 600 becomes 450 if the new body
    // allows no more.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Looks the order up again at the click instead of using the one the body was built from, so the
// receipt shows the current state. An order gone in the meantime opens nothing.
void OrderDetailScreen::openReceipt()
{
    const std::optional<Order> order = m_snapshot ? m_snapshot : m_orders.find(m_orderId);
    if (!order)
        return;
    // Without a restaurant the preview gets an empty name.
    const QString name = m_orders.restaurant() ? m_orders.restaurant()->displayName : QString();
    receipt_screen::openReceiptPreview(this, *order, &m_orders, &m_orders.receiptPrefs(), name, &m_locale);
}

// Asks again, because the order may have returned since the timer was set. In that case the flag
// is cleared so that a later disappearance can close the page; when popping, it stays set and no
// second pop is scheduled.
void OrderDetailScreen::closeGone()
{
    if (!m_snapshot && !m_orders.find(m_orderId))
        Navigator::pop(this);
    else
        m_closing = false;
}

} // namespace velmora
