/*
 * Shows one order's remaining or overdue time and redraws it from the clock. setOrder() stores the
 * ready time and language, and refresh() works out text, lateness and colour from them and the
 * ticker's current time. No remaining time is kept between ticks, so a missed tick leaves no error
 * behind. The shared ticker is connected only between a show event and the next hide event.
 */
#include "velmora_restaurant/orders/ui/prep_timer.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/ticking_label.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/l10n/order_card_text.h"

#include "velmora_foundation/core/tasks/second_ticker.h"

#include <QHBoxLayout>
#include <QLabel>

namespace velmora {

namespace {
// The warning sign before a late order's time.
constexpr int kSignSize = 18;
} // namespace

PrepTimer::PrepTimer(SecondTicker& ticker, QWidget* parent) : QWidget(parent), m_ticker{ticker}
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_text = new TickingLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_text);
}

void PrepTimer::setOrder(const Order& order, const QString& language)
{
    const QString key = QStringLiteral("prep-timer-") + order.id;
    if (objectName() != key)
        setObjectName(key);
    m_readyAt = order.estimatedReadyAt;
    m_language = language;
    refresh();
}

QString PrepTimer::text() const
{
    return m_text->text();
}

// A shown timer still answers false while the shared ticker itself is stopped.
bool PrepTimer::isTicking() const
{
    return m_ticking && m_ticker.isRunning();
}

// Measures in the label's present font and language, so the answer can change after setOrder() or
// refresh(). With the row spacing of 4, a widest text of 80 gives 18 + 4 + 80 + 4 = 106.
int PrepTimer::widestWidth() const
{
    const int late = TickingLabel::widestAdvance(lateTimerShapes(AppL10n::of(m_language)), {}, m_text->font());
    // And a few pixels for what the label adds round its text.
    return kSignSize + layout()->spacing() + late + 4;
}

void PrepTimer::refresh()
{
    const auto shown = prepTimerText(AppL10n::of(m_language), m_readyAt, m_ticker.clock().now());
    WidgetStyle::setVisible(m_text, shown.has_value());
    // The style key stays as it is here, because the hidden label keeps its font and colour for
    // when a ready time returns.
    if (!shown) {
        if (m_icon)
            WidgetStyle::setVisible(m_icon, false);
        m_late = false;
        return;
    }
    m_late = shown->late;
    if (m_late && !m_icon) {
        // The warning sign before the time, made once the order first runs late.
        m_icon = new QLabel(this);
        static_cast<QHBoxLayout*>(layout())->insertWidget(0, m_icon);
        // An empty key never equals the one built below, so the style step runs and gives the new
        // sign its pixmap.
        m_styledFor.clear();
    }
    const VmColors& colors = vm(this);
    const QColor color = shown->alarm ? colors.error : colors.text;
    // For example "en/#b00020/late". A theme change shows up through the colour name, and the last
    // part differs even when an order turns late without changing colour, which is when the sign
    // must be drawn.
    const QString styledFor =
        m_language + QLatin1Char('/') + color.name() + (m_late ? QStringLiteral("/late") : QStringLiteral("/"));
    if (styledFor != m_styledFor) {
        m_styledFor = styledFor;
        WidgetStyle::setRole(m_text, m_language, VmTextRole::titleLarge, 800);
        WidgetStyle::keepTextColor(m_text, color);
        if (m_late)
            m_icon->setPixmap(Icons::pixmap(IconName::warning, color, kSignSize, devicePixelRatioF()));
    }
    WidgetStyle::setText(m_text, shown->text);
    if (m_icon)
        WidgetStyle::setVisible(m_icon, m_late);
    // Setting the name notifies assistive technology even when it is unchanged, hence the
    // comparison on this per-tick path.
    if (accessibleName() != shown->spokenLabel)
        setAccessibleName(shown->spokenLabel);
}

void PrepTimer::setBackdrop(std::optional<QColor> color)
{
    m_text->setBackdrop(std::move(color));
}

void PrepTimer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // No ticks arrived while hidden, so the text is brought up to date before the next one.
    refresh();
    m_ticking = true;
    // A second show event without a hide between them must not connect twice, or each tick would
    // refresh twice.
    connect(&m_ticker, &SecondTicker::ticked, this, &PrepTimer::refresh, Qt::UniqueConnection);
}

void PrepTimer::hideEvent(QHideEvent* event)
{
    m_ticking = false;
    disconnect(&m_ticker, &SecondTicker::ticked, this, &PrepTimer::refresh);
    QWidget::hideEvent(event);
}

} // namespace velmora
