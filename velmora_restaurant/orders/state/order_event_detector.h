#pragma once

#include "velmora_restaurant/orders/domain/alert_event.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/order_driver.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora {

// Compares each successful poll of the live orders with the previous one and raises the order
// events: cancelled, lost by no response, late, scheduled soon, no driver, own delivery asked and
// returned. Each order is announced at most once for each of late, scheduled soon, returned and
// own delivery asked; the first poll announces only own-delivery questions and returns decided in
// the last 3 hours, so opening the program does not replay what happened before.
class OrderEventDetector
{
public:
    // How far ahead a scheduled order counts as coming due.
    static constexpr qint64 scheduledSoonMs = 1'800'000;
    // How recent a return must be for the first poll to announce it.
    static constexpr qint64 recentReturnMs = 10'800'000;

    // The events raised by the poll's whole answer at `now` (the controller's clock), in the order
    // raised, then remembers this answer as the previous one.
    QList<AlertEvent> examine(const QList<Order>& orders, const QDateTime& now);

    bool isFirstPoll() const { return m_firstPoll; }

    // An event announced only once its fine has been looked up.
    static bool awaitsFine(const AlertEvent& event) { return event.kind == AlertEventKind::orderNoResponse; }

    // Removes from `events` every event whose order, in `orders`, has left the state it warns of: a
    // late preparation or a scheduled order coming due once the order is no longer accepted (made
    // ready, say), a missing driver once one is found or the order is no longer live, an
    // own-delivery question once the order is not both "READY" and still asking. An order missing
    // from `orders` has left every state. Cancelled, lost and returned orders stay until dismissed.
    static void pruneSettled(QList<AlertEvent>& events, const QList<Order>& orders);

private:
    bool m_firstPoll{true};
    QHash<QString, OrderStatus> m_previousStatus;
    QHash<QString, std::optional<DriverStatus>> m_previousDriverStatus;
    QSet<QString> m_late;
    QSet<QString> m_scheduledSoon;
    QSet<QString> m_returned;
    QSet<QString> m_ownDeliveryAsked;
};

} // namespace velmora
