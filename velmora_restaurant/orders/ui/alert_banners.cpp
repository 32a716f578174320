/*
 * Builds the widgets that draw attention to orders: a row for one event, a pulsing bar with a
 * waiting count, a stop chip and a sound indicator. Clicks leave through callbacks given at
 * construction, and orderEventBanner() is where an event's callbacks are tied to an
 * OrdersController. The bar is the one widget that keeps changing after construction: set() may
 * start an animation, each tick stores the blend position in m_t, and applyColours() and
 * paintEvent() both read it so that foreground and background change together.
 */
#include "velmora_restaurant/orders/ui/alert_banners.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/l10n/alert_texts.h"
#include "velmora_restaurant/orders/l10n/order_event_texts.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace velmora {

namespace {

// Both colours are opaque constants and not theme colours, so the yellow end of the pulse and the
// bell of the chip stay the same when the theme changes.
const QColor kBrand = QColor::fromRgba(0xFFFDC218);
const QColor kAccent = QColor::fromRgba(0xFFD93A2B);

// Mixes red, green and blue in a straight line: t = 0 gives `from`, t = 1 gives `to`, and a
// channel going from 0.2 to 1.0 is 0.6 at t = 0.5. Alpha is not mixed; the result is opaque. Keep
// t within 0 to 1, or a channel can leave the range QColor accepts.
QColor blend(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// `key` becomes the object name by which the button can be found, and `kind` picks the style
// variant. No click handler is attached here; the caller connects its own.
QPushButton* actionButton(const QString& text, const QString& key, const char* kind, QWidget* parent)
{
    QPushButton* button = WidgetStyle::variant(kind, parent);
    WidgetStyle::setText(button, text);
    button->setObjectName(key);
    button->setMinimumSize(44, 44);
    button->setStyleSheet(QStringLiteral("QPushButton { min-height: 44px; padding: 0 14px; }"));
    return button;
}

// The parameters are taken by value because the coroutine frame must own them: the lambda that
// starts it may be destroyed with its banner while the answer is still being sent. `orders` is
// tested once, at the start, and is not touched after the await, so no second test is needed.
QCoro::Task<> answer(QPointer<OrdersController> orders, AlertEvent event, bool yes)
{
    if (!orders)
        co_return;
    auto sending = orders->answerOwnDelivery(std::move(event), yes);
    co_await std::move(sending);
}

} // namespace

// ---- EventBanner ----

EventBanner::EventBanner(const QString& language, const AlertEvent& event, std::function<void()> onDismiss,
                         std::function<void(bool)> onAnswer, std::function<void()> onDetails, QWidget* parent)
    : QWidget(parent)
{
    const QString id = event.order.id;
    setObjectName(QStringLiteral("event-banner-") + id);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const VmScript script = scriptOf(language);
    const VmColors& colors = vm(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(IconName::info, colors.text, 20, devicePixelRatioF()));
    auto* text = new QLabel(OrderEventTexts::eventText(language, event), this);
    text->setObjectName(QStringLiteral("event-") + kindName(event.kind) + QLatin1Char('-') + id);
    text->setWordWrap(true);
    WidgetStyle::keepFont(text, VmFonts::font(VmTextSpec{14, 1.3, 700, std::nullopt}, script));
    WidgetStyle::keepTextColor(text, colors.text);
    row->addWidget(icon);
    row->addWidget(text, 1);
    // A question gets just Yes and No. The early return keeps Dismiss off the row, so the banner
    // itself offers no way to drop a question unanswered.
    if (event.kind == AlertEventKind::ownDeliveryAsk) {
        auto* yes = actionButton(alert_texts::yes.pick(language), QStringLiteral("own-yes-") + id, nullptr, this);
        auto* no = actionButton(alert_texts::no.pick(language), QStringLiteral("own-no-") + id, "outlined", this);
        // The lambda copies the callback, since the constructor's parameter is gone by the time of
        // a click. onAnswer and onDismiss are called without a test, so they must hold a function:
        // an empty std::function throws when called.
        connect(yes, &QPushButton::clicked, this, [onAnswer] { onAnswer(true); });
        connect(no, &QPushButton::clicked, this, [onAnswer] { onAnswer(false); });
        row->addWidget(yes);
        row->addWidget(no);
        return;
    }
    // Needs all three: a missed order, a fineMinor that tests true and a callback that is not
    // empty. If one fails, the row carries Dismiss alone; otherwise Details stands before it.
    if (event.kind == AlertEventKind::orderNoResponse && event.fineMinor && onDetails) {
        auto* details = actionButton(words::details.pick(language), QStringLiteral("fine-details-") + id, "text", this);
        connect(details, &QPushButton::clicked, this, [onDetails] { onDetails(); });
        row->addWidget(details);
    }
    auto* dismiss =
        actionButton(alert_texts::dismiss.pick(language), QStringLiteral("event-dismiss-") + id, "text", this);
    connect(dismiss, &QPushButton::clicked, this, [onDismiss] { onDismiss(); });
    row->addWidget(dismiss);
}

// The names are part of the object name built in the constructor, for instance "event-orderLate-"
// plus the order id, so renaming one changes the key of the sentence. The switch has no default,
// which lets compilers warn when a new kind is not listed; a value outside the enum gives an empty
// string.
QString EventBanner::kindName(AlertEventKind kind)
{
    switch (kind) {
    case AlertEventKind::orderScheduledSoon:
        return QStringLiteral("orderScheduledSoon");
    case AlertEventKind::orderCancelled:
        return QStringLiteral("orderCancelled");
    case AlertEventKind::orderNoResponse:
        return QStringLiteral("orderNoResponse");
    case AlertEventKind::orderLate:
        return QStringLiteral("orderLate");
    case AlertEventKind::noDriver:
        return QStringLiteral("noDriver");
    case AlertEventKind::ownDeliveryAsk:
        return QStringLiteral("ownDeliveryAsk");
    case AlertEventKind::orderReturned:
        return QStringLiteral("orderReturned");
    }
    return {};
}

void EventBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(vm(this).brandSoft);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

// The lambdas hold the controller through a QPointer and the event by copy, because a click can
// come after the controller is destroyed or the caller's event is gone. Without a controller the
// click does nothing. An empty `onDetails` passes through and leaves the Details button out.
EventBanner* orderEventBanner(const QString& language, OrdersController& orders, const AlertEvent& event,
                              std::function<void()> onDetails, QWidget* parent)
{
    QPointer<OrdersController> guard(&orders);
    auto dismiss = [guard, event] {
        if (guard)
            guard->dismissEvent(event);
    };
    // A click handler cannot await, so the sending runs as a launched task and the handler returns
    // without its result.
    auto reply = [guard, event](bool yes) {
        if (guard)
            launchTask(answer(guard, event, yes), kOrdersLogTag, guard);
    };
    return new EventBanner(language, event, dismiss, reply, std::move(onDetails), parent);
}

// ---- UrgentOrderBar ----

UrgentOrderBar::UrgentOrderBar(std::function<void()> onOpen, std::function<void()> onStop, QWidget* parent, int pass)
    : QWidget(parent), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("urgent-order-bar"));
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    m_open = new QWidget(this);
    m_open->setObjectName(QStringLiteral("urgent-open"));
    m_open->setCursor(Qt::PointingHandCursor);
    // Mouse events pass over this area and the labels in it and reach the bar, where
    // mouseReleaseEvent() compares the position with m_open's geometry.
    m_open->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* openRow = new QHBoxLayout(m_open);
    openRow->setContentsMargins(0, 0, 0, 0);
    m_icon = new QLabel(m_open);
    m_text = new QLabel(m_open);
    m_text->setObjectName(QStringLiteral("urgent-text"));
    m_text->setWordWrap(true);
    openRow->addWidget(m_icon);
    openRow->addWidget(m_text, 1);
    m_stop = new VmInkTextButton(this);
    m_stop->setObjectName(QStringLiteral("urgent-stop"));
    connect(m_stop, &QPushButton::clicked, this, [onStop] { onStop(); });
    row->addWidget(m_open, 1);
    row->addWidget(m_stop);

    // Runs m_t from 0 to 1 and back. With a pass of 600 ms one loop takes 1200 ms and the whole
    // pulse 4800 ms.
    m_animation = new QVariantAnimation(this);
    // Back and forth: one loop is two passes; four loops (eight passes) end at 0.
    m_animation->setDuration(2 * pass);
    m_animation->setStartValue(0.0);
    m_animation->setKeyValueAt(0.5, 1.0);
    m_animation->setEndValue(0.0);
    m_animation->setLoopCount(4);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_t = value.toReal();
        applyColours();
    });
    // Sets the resting state outright, so the bar ends on the plain error colour with the matching
    // foreground, whatever value the last tick delivered.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_t = 0;
        applyColours();
    });
    // The icon and text colours are stored in the child widgets and would stay those of the old
    // theme until the next tick or set(), so a theme change applies them again.
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, &UrgentOrderBar::applyColours);
}

// Asked at the start of each pulse, so a changed setting counts from the next pulse and does not
// stop a running one.
bool UrgentOrderBar::reducedMotion()
{
    return !QApplication::isEffectEnabled(Qt::UI_General);
}

// Must be called once after construction, as the constructor sets neither texts nor colours.
// Counts of 2, 2, 1 and 3 in turn start a pulse at the first 2 and at the 3, provided the earlier
// pulse has ended.
void UrgentOrderBar::set(const QString& language, int count)
{
    const VmScript script = scriptOf(language);
    WidgetStyle::keepFont(m_text, VmFonts::font(VmTextSpec{15, 1.3, 700, std::nullopt}, script));
    m_text->setText(alert_texts::urgentWaiting.fill(language, count) + alert_texts::urgentTap.pick(language));
    WidgetStyle::setText(m_stop, alert_texts::stop.pick(language));
    // Compared before m_count is overwritten. A rise during a running pulse is recorded but not
    // queued: going from 2 to 3 mid-pulse starts nothing, and a later call with 3 is no longer a
    // rise.
    const bool rose = count > m_count;
    m_count = count;
    if ((!m_started || rose) && !isPulsing())
        startPulse();
    m_started = true;
    applyColours();
}

bool UrgentOrderBar::isPulsing() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void UrgentOrderBar::startPulse()
{
    if (reducedMotion())
        return;
    m_animation->start();
}

// The foreground flips at the halfway point and does not fade: up to and including m_t = 0.5 it is
// the surface colour, against the error colour, and above that the text colour, against the
// yellow. update() then schedules the background, which paintEvent() mixes from the same m_t.
void UrgentOrderBar::applyColours()
{
    const VmColors& colors = vm(this);
    const QColor fg = m_t > 0.5 ? colors.text : colors.surface;
    m_icon->setPixmap(Icons::pixmap(IconName::bellRinging, fg, 22, devicePixelRatioF()));
    WidgetStyle::keepTextColor(m_text, fg);
    WidgetStyle::keepTextColor(m_stop, fg);
    update();
}

void UrgentOrderBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), blend(vm(this).error, kBrand, m_t));
}

void UrgentOrderBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Both the event position and m_open's geometry are in the bar's coordinates, so they compare
    // directly. A release on the margins or with another button does nothing, and an empty
    // m_onOpen is allowed.
    if (event->button() == Qt::LeftButton && m_open->geometry().contains(event->position().toPoint()) && m_onOpen)
        m_onOpen();
}

// ---- NewOrderBanner ----

NewOrderBanner::NewOrderBanner(const QString& language, std::function<void()> onStop, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("stop-alert"));
    WidgetStyle::setText(this, alert_texts::stop.pick(language));
    // The chip shows just the stop word, so the accessible name puts the new-order words before it
    // to say what is being stopped.
    setAccessibleName(words::newOrder.pick(language) + QStringLiteral(" · ") + alert_texts::stop.pick(language));
    setFont(VmFonts::font(VmTextSpec{13, 1.2, 700, std::nullopt}, scriptOf(language)));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(chipHeight);
    // The visible text carries its own key for tests that read it.
    auto* label = new QLabel(WidgetStyle::shownText(this), this);
    label->setObjectName(QStringLiteral("new-order-banner"));
    label->hide();
    connect(this, &QPushButton::clicked, this, [onStop] { onStop(); });
}

QSize NewOrderBanner::sizeHint() const
{
    // Has to agree with the boxes in paintEvent(): margin 14, bell 16, gap 6 and margin 14 make
    // 50, so a text 40 wide asks for 90.
    return {QFontMetrics(font()).horizontalAdvance(WidgetStyle::shownText(this)) + 16 + 6 + 28, chipHeight};
}

// Does not call QPushButton's own painting, so background, bell and text all come from here. At a
// width of 90, left to right, the bell covers 14 to 30 and the text 36 to 76; right to left
// mirrors this, with the text at 14 to 54 and the bell at 60 to 76.
void NewOrderBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(vm(this).brandSoft);
    // Half the height as radius makes the ends half circles: 18 for a height of 36.
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    painter.setPen(kAccent);
    const QRect icon(rtl ? width() - 14 - 16 : 14, (height() - 16) / 2, 16, 16);
    Icons::paint(painter, IconName::bellRinging, icon, kAccent);
    // The red of the bell does not read on the soft yellow: the word is in the text colour.
    painter.setPen(vm(this).text);
    painter.setFont(font());
    const QRect textBox = rect().adjusted(rtl ? 14 : 36, 0, rtl ? -36 : -14, 0);
    painter.drawText(textBox, Qt::AlignCenter, WidgetStyle::shownText(this));
}

// ---- SoundStatus ----

SoundStatus::SoundStatus(const QString& language, bool enabled, std::function<void()> onEnable,
                         std::function<void()> onTest, QWidget* parent)
    : QWidget(parent)
{
    // The state is fixed at construction and just one of the two callbacks is wired, so showing a
    // change of `enabled` takes a new widget.
    setObjectName(QStringLiteral("sound-status"));
    const VmColors& colors = vm(this);
    const VmScript script = scriptOf(language);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* text = new QLabel((enabled ? alert_texts::soundOn : alert_texts::soundOff).pick(language), this);
    text->setObjectName(QStringLiteral("sound-status-text"));
    WidgetStyle::keepFont(text, VmFonts::font(VmTextSpec{13, 1.2, 500, std::nullopt}, script));
    WidgetStyle::keepTextColor(text, colors.textMuted);
    row->addWidget(text);
    if (enabled) {
        auto* test = new VmSmallTextButton(this);
        test->setIcon(Icons::icon(IconName::play, colors.link));
        test->setObjectName(QStringLiteral("test-sound"));
        test->setToolTip(alert_texts::testSound.pick(language));
        test->setAccessibleName(alert_texts::testSound.pick(language));
        connect(test, &QPushButton::clicked, this, [onTest] { onTest(); });
        row->addWidget(test);
    } else {
        auto* enable = new VmSmallTextButton(WidgetStyle::literal(alert_texts::enable.pick(language)), this);
        enable->setObjectName(QStringLiteral("enable-sound"));
        connect(enable, &QPushButton::clicked, this, [onEnable] { onEnable(); });
        row->addWidget(enable);
    }
}

} // namespace velmora
