/*
 * Turns a list of order events into a column of banners, rebuilt as a whole only when the events,
 * the language or the theme changed. The plain set() does the building. The set() taking a hold
 * first lets BoardHold decide which keys stay on show, passes the resulting events to the plain
 * set(), then veils the banners whose event is gone. The events last built are kept, both for the
 * comparison and as the source of those that went.
 */
#include "velmora_restaurant/orders/ui/event_banner_list.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/orders/l10n/orders_texts.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {
} // namespace

EventBannerList::EventBannerList(OrdersController& orders, QWidget* parent) : QWidget(parent), m_orders(orders)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    hide();
}

QString EventBannerList::keyOf(const AlertEvent& event)
{
    return EventBanner::kindName(event.kind) + QLatin1Char('-') + event.order.id;
}

QString EventBannerList::moreText(QStringView language, qsizetype hidden)
{
    return orders_texts::moreEvents.fill(language,
                                         {{QStringLiteral("n"), signedFigure(hidden, QString::number(hidden))}});
}

void EventBannerList::set(const QString& language, const QList<AlertEvent>& events)
{
    // m_built lets the first call through even when both arguments are empty. restyle() empties
    // m_language, so the next call with a real language fails this test and builds again.
    if (m_built && events == m_events && language == m_language)
        return;
    m_built = true;
    m_events = events;
    m_language = language;
    QLayout* column = layout();
    // takeAt() hands over the layout item but not its widget, so both are deleted here.
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_banners.clear();
    // The list is oldest first, so the leading ones are left out: with 5 events hidden is 2 and
    // indexes 2 to 4 get banners; with 2 events it is 0.
    const qsizetype hidden = qMax<qsizetype>(0, events.size() - shownAtMost);
    const auto details = [this] { emit fineDetailsRequested(); };
    for (qsizetype i = hidden; i < events.size(); ++i) {
        EventBanner* banner = orderEventBanner(language, m_orders, events[i], details, this);
        m_banners.append({keyOf(events[i]), banner});
        column->addWidget(banner);
    }
    if (hidden > 0) {
        QLabel* more = WidgetStyle::label(this, "events-more");
        WidgetStyle::setTextStyle(more, vm(this).textMuted, language, VmTextRole::bodyMedium, true);
        more->setText(moreText(language, hidden));
        column->addWidget(more);
    }
    setVisible(!events.isEmpty());
}

void EventBannerList::set(const QString& language, const QList<AlertEvent>& events, BoardHold& hold)
{
    QStringList wanted;
    for (const AlertEvent& event : events)
        wanted.append(keyOf(event));
    const BoardHold::Shown shown = hold.show(QStringLiteral("events"), wanted);
    // An event that went is shown as it was.
    set(language, BoardHold::itemsShown(shown, events, m_events, &EventBannerList::keyOf));
    // Runs even when set() returned early, so a kept banner gains or loses its veil as its event
    // goes or returns.
    for (const auto& [key, banner] : std::as_const(m_banners))
        WithdrawnVeil::set(banner, shown.gone.contains(key));
}

} // namespace velmora
