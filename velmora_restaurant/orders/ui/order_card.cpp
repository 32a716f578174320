/*
 * Keeps one card in step with its order. The constructor, setOrder(), the controller's changed
 * signal and a change of language or theme end in apply(), which compares its inputs with the last
 * Shown and returns early when nothing differs. Otherwise it refreshes the header and then the
 * column from top to bottom, making a part through ensure() or showPart() when first needed and
 * placing it by its Slot. Parts once made stay for later orders, except that a new deadline
 * replaces the countdown and a new layout the actions. Mouse press and release together make the
 * tap that calls open().
 */
#include "velmora_restaurant/orders/ui/order_card.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/ticking_label.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/l10n/order_card_text.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/card_footer.h"
#include "velmora_restaurant/orders/ui/card_header.h"
#include "velmora_restaurant/orders/ui/no_driver_banner.h"
#include "velmora_restaurant/orders/ui/order_actions.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"
#include "velmora_restaurant/orders/ui/order_tag.h"
#include "velmora_restaurant/orders/ui/prep_timer.h"
#include "velmora_restaurant/orders/ui/schedule_tags.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
QColor tint(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The names of the parts named after their order: the name, then the order's id.
constexpr char kGuestName[] = "guest-";
constexpr char kStuckName[] = "stuck-badge-";
constexpr char kMuteName[] = "mute-";
constexpr char kDriverName[] = "driver-";

template <class Part> Part* named(Part* part, const char* name, const QString& id)
{
    part->setObjectName(QLatin1StringView(name) + id);
    return part;
}
} // namespace

// What the card showed last: a poll that brings the same order, in the same language, theme,
// ringing and busy state, changes nothing.
struct OrderCard::Shown
{
    Order order;
    Options options;
    QString language;
    // Compared by address, so a theme change is seen when vm() returns another palette object.
    const VmColors* colors{nullptr};
    bool pending{false};
    bool busy{false};
    // The wording of the age, not the time, so passing time counts as a change only when the text
    // does.
    QString ago;
    // The roles joined into one text, as they bear on which actions are offered; no value while
    // there is no restaurant, which differs from a restaurant without roles.
    std::optional<QString> restaurantRoles;

    // Compares all fields, so whatever else apply() comes to depend on needs a field here, or the
    // card would keep showing its old state.
    bool operator==(const Shown&) const = default;
};

OrderCard::OrderCard(OrdersController& orders, LocaleController& locale, SecondTicker& ticker, const Order& order,
                     Options options, CountdownFactory countdown, QWidget* parent)
    : VmCard(nullptr, QMargins{14, 12, 14, 12}, std::nullopt, 1, parent), m_orders{orders}, m_locale{locale},
      m_ticker{ticker}, m_makeCountdown{std::move(countdown)}, m_order{order}, m_options{options}
{
    // build() has to come before apply(), which uses the header and the items without a check.
    build();
    connect(&m_orders, &OrdersController::changed, this, &OrderCard::rebuild);
    followLanguageAndTheme(this, &m_locale, &OrderCard::rebuild);
    setCursor(Qt::PointingHandCursor);
    apply();
}

// Defaulted here, where Shown is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
OrderCard::~OrderCard() = default;

void OrderCard::build()
{
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_header = new CardHeader(m_content);
    column->addWidget(m_header);

    m_items = new ElidedText(3, m_content);
    place(m_items, itemsSlot);
    setChild(m_content);
}

// Counts the parts that exist above `slot`, hidden ones included because they stay in the layout.
// With items, guest and driver present, a new stuck badge gets 1 + 1 + 1 = 3: after the header
// (0), the items (1) and the guest (2), and before the driver. `slot` must be empty, or the column
// would hold two parts for it.
void OrderCard::place(QWidget* part, Slot slot, Qt::Alignment alignment)
{
    // After the header and the parts above it that exist.
    int index = 1;
    for (int i = 0; i < slot; ++i)
        index += m_slots[i] ? 1 : 0;
    static_cast<QVBoxLayout*>(m_content->layout())->insertWidget(index, part, 0, alignment);
    m_slots[slot] = part;
}

template <class Part, class Make> Part* OrderCard::ensure(Part*& part, Slot slot, Make make)
{
    if (!part) {
        part = make();
        // The stuck badge keeps its own width at the leading edge; the other parts fill the width
        // of the column.
        place(part, slot, slot == stuckSlot ? Qt::AlignLeading : Qt::Alignment{});
    }
    return part;
}

// `make` runs only when the part is wanted and missing, so a card that never needs it holds no
// widget for it. A hidden part keeps its old content, as the null result makes the caller skip
// filling it.
template <class Part, class Make> Part* OrderCard::showPart(Part*& part, Slot slot, bool wanted, Make make)
{
    if (wanted)
        ensure(part, slot, make);
    if (part)
        WidgetStyle::setVisible(part, wanted);
    return wanted ? part : nullptr;
}

void OrderCard::setOrder(const Order& order, Options options)
{
    m_order = order;
    m_options = options;
    apply();
}

void OrderCard::rebuild()
{
    apply();
}

void OrderCard::apply()
{
    const Order& order = m_order;
    const QString language = m_locale.locale();
    // Read once, so that the age and the schedule tags are reckoned from the same moment.
    const QDateTime now = m_orders.clock().now();
    const bool compact = m_options.compact;
    const bool pending = m_orders.tracker().pending().contains(order.id);
    const bool busy = m_orders.isBusy(order.id);
    const AppL10n& l10n = AppL10n::of(language);
    const VmColors& colors = vm(this);

    Shown shown{order,
                m_options,
                language,
                &colors,
                pending,
                busy,
                agoText(l10n, order.placedAt, now),
                m_orders.restaurant() ? std::optional(m_orders.restaurant()->roles.join(u',')) : std::nullopt};
    if (m_shown && *m_shown == shown)
        return;
    // `shown` is moved from after this line, which is why the age text is read from m_shown below.
    m_shown = std::make_unique<Shown>(std::move(shown));

    const QString key = QStringLiteral("order-") + order.id;
    if (objectName() != key) {
        setObjectName(key);
        // The parts named after the order; those made later take the name as they are made.
        const std::pair<QWidget*, const char*> parts[] = {
            {m_guest, kGuestName}, {m_stuck, kStuckName}, {m_mute, kMuteName}, {m_driver, kDriverName}};
        for (const auto& [part, name] : parts) {
            if (part)
                named(part, name, order.id);
        }
    }
    const bool placed = order.status == OrderStatus::placed;
    const bool accepted = order.status == OrderStatus::accepted;
    const bool tableWithLabel = order.type == OrderType::table && order.tableLabel.has_value();

    // The frame: a ringing order stands out in the brand yellow.
    setBorderColor(pending ? std::optional(colors.brand) : std::nullopt);
    setBorderWidth(pending ? 2 : 1);

    // 1. Header.
    m_header->setNumber(cardNumberText(l10n, order, compact), WidgetStyle::font(language, VmTextRole::titleMedium, 800),
                        colors.text);
    const QFont tagFont = WidgetStyle::font(language, VmTextRole::labelSmall, 700);
    // A table with a label is named by it in both layouts. Otherwise the compact header tells the
    // source, and the type moves to the footer, which is shown for new orders alone.
    if (tableWithLabel)
        m_header->setTag(tableTagLook(language, *order.tableLabel, order.fromQr, colors), tagFont,
                         QStringLiteral("table-tag"));
    else if (compact)
        m_header->setTag(sourceTagLook(language, order.type == OrderType::table, colors), tagFont,
                         QStringLiteral("source-tag-") + order.id);
    else
        m_header->setTag(orderTypeTagLook(language, order, colors), tagFont, QStringLiteral("type-tag-") + order.id);

    if (accepted) {
        if (!m_timer) {
            m_timer = new PrepTimer(m_ticker, m_header);
            m_header->setEndWidget(CardHeader::timerEnd, m_timer);
        }
        m_timer->setOrder(order, language);
        // The times tick over the card's plain surface: each tick repaints them alone.
        m_timer->setBackdrop(colors.surface);
    }
    if (m_timer)
        WidgetStyle::setVisible(m_timer, accepted);

    // An accepted order has the timer instead of an age. The compact header shows an age only for
    // a new order without a deadline; the other layout shows it next to the countdown, with a dot
    // between them.
    const bool showAgo = !accepted && (!compact || (placed && !order.respondBy));
    const QFont ageFont = WidgetStyle::font(language, VmTextRole::bodySmall);
    const QString pay = QStringLiteral(" · ") + payLabel(l10n, order.paymentMethod);
    m_header->setAge(showAgo ? m_shown->ago + pay : QString(), ageFont, colors.textMuted);
    // The age gains a digit or a word as the minutes pass, and the timer of an order that runs late
    // grows: the header keeps room for their longest forms, so the card does not change its lines
    // (and move the board) on a tick.
    const bool timed = accepted && m_timer && !m_timer->text().isEmpty();
    m_header->setEndWidest(showAgo ? TickingLabel::widestAdvance(agoShapes(l10n), pay, ageFont)
                                   : (timed ? m_timer->widestWidth() : 0));
    const bool showCountdown = placed && order.respondBy.has_value() && m_makeCountdown;
    // A countdown is made for one deadline, so another deadline replaces it. m_countdown is a
    // QPointer: deleting the widget clears it, and one destroyed elsewhere reads as null and is
    // made again.
    if (showCountdown && (!m_countdown || m_countdownFor != order.respondBy)) {
        delete m_countdown;
        m_countdown = m_makeCountdown(order, m_header);
        m_countdownFor = order.respondBy;
        m_header->setEndWidget(CardHeader::countdownEnd, m_countdown);
    }
    if (auto* ticking = qobject_cast<TickingLabel*>(m_countdown.data()))
        ticking->setBackdrop(colors.surface);
    if (m_countdown)
        WidgetStyle::setVisible(m_countdown, showCountdown);
    // Between the age and the deadline.
    m_header->setDot(showCountdown && !compact);

    if (pending && !m_mute) {
        m_mute = new QToolButton(m_header);
        named(m_mute, kMuteName, order.id);
        m_mute->setAutoRaise(true);
        m_mute->setCursor(Qt::PointingHandCursor);
        m_mute->setIconSize(QSize(18, 18));
        // Reads the id when clicked, so it mutes the right order after the card was given another
        // one.
        connect(m_mute, &QToolButton::clicked, this, [this] { m_orders.acknowledge(m_order.id); });
        m_header->setEndWidget(CardHeader::muteEnd, m_mute);
    }
    if (m_mute)
        WidgetStyle::setVisible(m_mute, pending);
    // m_mute exists here, as the block above makes it for a pending order. Icon and tooltip are
    // set again because the theme or the language may have changed.
    if (pending) {
        m_mute->setIcon(Icons::icon(IconName::speakerOff, colors.textMuted));
        WidgetStyle::setToolTip(m_mute, muteOrderText(l10n));
    }
    m_header->refit();

    // 2-5. Items, guest, stuck badge, schedule tags.
    WidgetStyle::setRole(m_items, language, VmTextRole::bodyMedium);
    m_items->setColor(colors.text);
    m_items->setText(cardItemsText(l10n, order, compact));
    if (ElidedText* guest = showPart(m_guest, guestSlot, order.guestName.has_value(),
                                     [&] { return named(new ElidedText(1, m_content), kGuestName, order.id); })) {
        WidgetStyle::setRole(guest, language, VmTextRole::bodyMedium, 700);
        guest->setColor(colors.text);
        guest->setText(guestText(l10n, order));
    }
    const std::optional<QString> stuck = stuckBadgeText(l10n, order);
    if (OrderTag* badge = showPart(m_stuck, stuckSlot, stuck.has_value(),
                                   [&] { return named(new OrderTag(m_content), kStuckName, order.id); })) {
        WidgetStyle::setRole(badge, language, VmTextRole::labelSmall, 700);
        badge->setLook({*stuck, std::nullopt, colors.error, tint(colors.error, 0.12), 8});
    }
    // Made with the first tags, then given each later order too, even one without tags, since
    // nothing here hides it.
    if (m_schedule || !scheduleTags(l10n, order, now).isEmpty())
        ensure(m_schedule, scheduleSlot, [&] { return new ScheduleTags(m_content); })->setOrder(order, language, now);

    // 6. The bottom row of new orders.
    if (CardFooter* footer = showPart(m_footer, bottomSlot, placed, [&] { return new CardFooter(m_content); })) {
        const bool typeTag = compact && !tableWithLabel;
        footer->setTag(typeTag ? std::optional(orderTypeTagLook(language, order, colors)) : std::nullopt,
                       WidgetStyle::font(language, VmTextRole::labelSmall, 700),
                       QStringLiteral("type-tag-") + order.id);
        // The other layout has the payment beside the age in the header, so it uses this place for
        // the distance.
        footer->setText(compact ? payLabel(l10n, order.paymentMethod) : distanceText(l10n, order),
                        WidgetStyle::font(language, VmTextRole::bodySmall), colors.textMuted);
        footer->setTotal(m_options.showTotal ? money(language, order.totalMinor) : QString(),
                         WidgetStyle::font(language, VmTextRole::titleSmall, 800), colors.text,
                         QStringLiteral("total-") + order.id);
    }

    // 7. No driver found for a platform delivery.
    if (NoDriverBanner* banner = showPart(m_noDriver, noDriverSlot, needsDriverRetry(order),
                                          [&] { return new NoDriverBanner(m_orders, m_content); }))
        banner->setOrder(order, language);

    // 8. Where the delivery stands, once ready or on its way with the restaurant's driver.
    const bool readyInfo =
        (order.status == OrderStatus::ready || order.ownOnTheWay()) && order.type == OrderType::delivery;
    if (ElidedText* driver = showPart(m_driver, driverSlot, readyInfo,
                                      [&] { return named(new ElidedText(1, m_content), kDriverName, order.id); })) {
        WidgetStyle::setRole(driver, language, VmTextRole::bodyMedium);
        driver->setColor(colors.text);
        driver->setText(driverLineText(l10n, order));
    }

    // 9. The buttons.
    const bool actions = OrderActions::offerFor(order, m_orders) != OrderActions::Offer::none;
    // The size of the buttons is fixed when they are made, so a change of layout drops them. The
    // slot is cleared too, so that m_slots holds no part that is going away.
    if (m_actions && m_actions->compact() != compact) {
        discardLater(m_actions);
        m_actions = nullptr;
        m_slots[actionsSlot] = nullptr;
    }
    // An order without a next step makes no buttons, but existing ones are still given it and hide
    // themselves.
    if (actions)
        ensure(m_actions, actionsSlot, [&] { return new OrderActions(m_orders, compact, m_content); });
    if (m_actions)
        m_actions->setOrder(order, language);
}

void OrderCard::open()
{
    m_orders.acknowledge(m_order.id);
    Navigator::push(this, new OrderDetailScreen(m_orders, m_locale, m_order.id));
}

// Accepting the press makes Qt send the matching release here too. The position is kept in global
// coordinates, because the card may move on the board before then. A press that a button on the
// card handles does not arrive here.
void OrderCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return VmCard::mousePressEvent(event);
    m_pressedAt = event->globalPosition();
    event->accept();
}

void OrderCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The tap belongs to the card the pointer went down on: it opens when the pointer comes up on
    // it, or where it went down should the card have moved meanwhile. A release without a press
    // on this card (the press went to a card since removed) opens nothing.
    const std::optional<QPointF> pressedAt = std::exchange(m_pressedAt, std::nullopt);
    // m_pressedAt is already cleared, whichever button came up, so letting go of another button
    // first also ends the tap.
    if (event->button() == Qt::LeftButton && pressedAt) {
        // A move of 3 across and 4 down counts as 7, under Qt's default drag distance of 10, so
        // the card opens even if it slid away from under the pointer.
        const bool stayed =
            (event->globalPosition() - *pressedAt).manhattanLength() < QApplication::startDragDistance();
        if (stayed || rect().contains(event->position().toPoint())) {
            event->accept();
            open();
            return;
        }
    }
    VmCard::mouseReleaseEvent(event);
}

} // namespace velmora
