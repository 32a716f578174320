#pragma once

#include "velmora_restaurant/orders/domain/alert_event.h"
#include "velmora_restaurant/orders/domain/order.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// The texts that put new orders and order events in front of the staff: the banner sentences and
// the desktop notifications, in the language of the screen ("ar", "fr", "en").
class OrderEventTexts
{
public:
    OrderEventTexts() = delete;

    struct Notice
    {
        QString title;
        QString body;
    };

    // The sentence of an event. In banners the order number is kept left to right; in
    // notifications it is plain.
    static QString eventText(QStringView language, const AlertEvent& event, bool isolateNumber = true);
    // The sentence of an order missed for want of an answer and its fine, `amount` already formatted.
    static QString fineEventText(QStringView language, const QString& number, const QString& amount,
                                 qint64 amountMinor);

    // The title of the notification of freshly arrived orders, whatever their count.
    static QString newOrderTitle(QStringView language);
    // One "Order #n" per order, joined by the language's list separator.
    static QString newOrderBody(QStringView language, const QList<Order>& orders);
    // The notification of an event: only a missed order with a fine, a question of own delivery and
    // an order returned to the restaurant have one.
    static std::optional<Notice> eventNotice(QStringView language, const AlertEvent& event);
};

} // namespace velmora
