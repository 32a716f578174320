/*
 * Shows that an order has no driver and offers to search again. The widget is built once without
 * content; setOrder() fills it and is called again for each new state, which also decides whether
 * the button can be pressed. Pressing it starts a dispatch task for the order last set, and the
 * banner does not wait for the outcome. The background is painted here, beneath the child widgets.
 */
#include "velmora_restaurant/orders/ui/no_driver_banner.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/l10n/orders_texts.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/order_tasks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
} // namespace

// The banner has no order yet: the texts, the icon and the id that retry() sends all come from
// setOrder(), so that must run before the banner is of use.
NoDriverBanner::NoDriverBanner(OrdersController& orders, QWidget* parent) : QWidget(parent), m_orders{orders}
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_icon = new QLabel(this);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    column->addLayout(row);
    m_retry = new VmOutlinedButton(this);
    m_retry->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_retry);
    connect(m_retry, &QPushButton::clicked, this, &NoDriverBanner::retry);
}

void NoDriverBanner::setOrder(const Order& order, const QString& language)
{
    // The object names carry the order id, so they change only when the banner is given another
    // order; refreshing the same one leaves them alone.
    if (m_orderId != order.id) {
        m_orderId = order.id;
        setObjectName(QStringLiteral("no-driver-") + order.id);
        m_text->setObjectName(QStringLiteral("no-driver-text-") + order.id);
        m_retry->setObjectName(QStringLiteral("retry-dispatch-") + order.id);
    }
    const AppL10n& l10n = AppL10n::of(language);
    // Colours are read on each call and not stored, so calling setOrder() after a theme change is
    // enough to recolour the icons and the text.
    const VmColors& colors = vm(this);
    m_icon->setPixmap(Icons::pixmap(IconName::motorbike, colors.error, 20, devicePixelRatioF()));
    WidgetStyle::setRole(m_text, language, VmTextRole::bodyMedium, 700);
    WidgetStyle::setTextColor(m_text, colors.text);
    WidgetStyle::setText(m_text, noDriverText(l10n, order));
    WidgetStyle::setText(m_retry, l10n.text(orders_texts::searchDriverAgain));
    m_retry->setIcon(Icons::icon(IconName::refresh, colors.text));
    // Disabled while the controller is working on this order, so a second press cannot start
    // another search. The state is read only here: setOrder() has to be called again once the
    // order is no longer busy.
    WidgetStyle::setEnabled(m_retry, !m_orders.isBusy(order.id));
}

void NoDriverBanner::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // A 1 pixel pen is centred on its path, so the half pixel inset keeps the whole border inside
    // the widget: at 200 wide the path runs from 0.5 to 199.5 and the line covers 0 to 200.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // Filled before the outline is drawn, since the fill would otherwise cover the inner half of
    // the border.
    painter.fillPath(box, colors.brandSoft);
    painter.setPen(QPen(colors.brand, 1));
    painter.drawPath(box);
}

void NoDriverBanner::retry()
{
    // The outcome shows through the controller: the refreshed order or its error banner.
    launchTask(withoutResult(m_orders.retryDispatch(m_orderId)), kOrdersLogTag);
}

} // namespace velmora
