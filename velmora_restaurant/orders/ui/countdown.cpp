/*
 * Shows the time between the ticker's clock and a fixed deadline. refresh() computes what is left,
 * restyles the label only when its style key changed, and sets the text. Showing the widget
 * connects refresh() to the ticker and hiding it disconnects it, so a hidden countdown does no
 * work on a tick.
 */
#include "velmora_restaurant/orders/ui/countdown.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/second_ticker.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/l10n/orders_texts.h"

namespace velmora {

namespace {
} // namespace

Countdown::Countdown(const LocaleController* locale, const QString& orderId, QDateTime deadline, SecondTicker& ticker,
                     QWidget* parent)
    : TickingLabel(parent), m_locale(locale), m_deadline(std::move(deadline)), m_ticker(ticker)
{
    setObjectName(QStringLiteral("countdown-text-") + orderId);
    setTextFormat(Qt::PlainText);
    refresh();
}

QString Countdown::textFor(const QString& language, qint64 remainingMicros)
{
    if (remainingMicros < 1)
        return orders_texts::responseTimeUp.pick(language);
    // Part seconds are dropped: 125,900,000 gives 125 s, shown as 02:05. Minutes are not wrapped
    // into hours, so 3600 s reads 60:00.
    const qint64 s = remainingMicros / 1000000;
    const QString mmss =
        QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    return orders_texts::respondIn.pick(language) + ltrIsolate(mmss);
}

bool Countdown::urgentFor(qint64 remainingMicros)
{
    // Compares whole seconds, so 60.9 s left is already urgent and 61 s is not.
    return remainingMicros < 1 || remainingMicros / 1000000 <= 60;
}

void Countdown::refresh()
{
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const qint64 remaining = (m_deadline.toMSecsSinceEpoch() - m_ticker.clock().nowMs()) * 1000;
    // A tick changes the text; the font and the colour only with the language, the theme or the
    // urgency.
    const VmColors& colors = vm(this);
    const Styled styled{language, &colors, urgentFor(remaining)};
    // m_styled starts with null colours, so the first refresh always sets the text colour. Colours
    // are compared by address, not by value.
    if (!(styled == m_styled)) {
        if (styled.language != m_styled.language)
            WidgetStyle::keepFont(this, language, 13, 700);
        WidgetStyle::keepTextColor(this, styled.urgent ? colors.error : colors.textMuted);
        m_styled = styled;
    }
    WidgetStyle::setText(this, textFor(language, remaining));
}

void Countdown::showEvent(QShowEvent* event)
{
    TickingLabel::showEvent(event);
    // The text may be old after a time hidden, so it is brought up to date without waiting for a
    // tick.
    refresh();
    connect(&m_ticker, &SecondTicker::ticked, this, &Countdown::refresh, Qt::UniqueConnection);
}

void Countdown::hideEvent(QHideEvent* event)
{
    disconnect(&m_ticker, &SecondTicker::ticked, this, &Countdown::refresh);
    TickingLabel::hideEvent(event);
}

} // namespace velmora
