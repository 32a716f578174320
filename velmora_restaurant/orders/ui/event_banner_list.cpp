#include "velmora_restaurant/orders/ui/event_banner_list.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {
constexpr UiText kMore{u"+{n} أخرى", u"+{n} de plus", u"+{n} more"};
} // namespace

EventBannerList::EventBannerList(OrdersController& orders, QWidget* parent) : QWidget(parent), m_orders(orders)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    hide();
}

QString EventBannerList::moreText(QStringView language, qsizetype hidden)
{
    return kMore.fill(language, {{QStringLiteral("n"), ltrIsolate(QString::number(hidden))}});
}

void EventBannerList::set(const QString& language, const QList<AlertEvent>& events)
{
    if (m_built && events == m_events && language == m_language)
        return;
    m_built = true;
    m_events = events;
    m_language = language;
    QLayout* column = layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const qsizetype hidden = qMax<qsizetype>(0, events.size() - shownAtMost);
    const auto details = [this] { emit fineDetailsRequested(); };
    for (qsizetype i = hidden; i < events.size(); ++i)
        column->addWidget(orderEventBanner(language, m_orders, events[i], details, this));
    if (hidden > 0) {
        QLabel* more = WidgetStyle::label(this, "events-more");
        WidgetStyle::setTextStyle(more, vm(this).textMuted, language, VmTextRole::bodyMedium, true);
        more->setText(moreText(language, hidden));
        column->addWidget(more);
    }
    setVisible(!events.isEmpty());
}

} // namespace velmora
