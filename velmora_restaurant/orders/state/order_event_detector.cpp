/*
 * examine() tests each order against the ids already announced and the statuses of the previous
 * call, then replaces those statuses with the current ones. Cancellations and missing drivers are
 * found as a change between two calls, the other events through the id sets. pruneSettled() keeps
 * no state and judges a list of events by the orders alone.
 */
#include "velmora_restaurant/orders/state/order_event_detector.h"

#include <QHash>

namespace velmora {

namespace {

bool isLive(OrderStatus status)
{
    return status == OrderStatus::placed || status == OrderStatus::accepted || status == OrderStatus::ready;
}

std::optional<DriverStatus> driverStatusOf(const Order& order)
{
    if (!order.driver)
        return std::nullopt;
    return order.driver->status;
}

} // namespace

QList<AlertEvent> OrderEventDetector::examine(const QList<Order>& orders, const QDateTime& now)
{
    QList<AlertEvent> raised;
    auto raise = [&raised](AlertEventKind kind, const Order& order) { raised.append(AlertEvent{kind, order, {}}); };

    for (const Order& order : orders) {
        const QString& id = order.id;

        if (!m_firstPoll && order.status == OrderStatus::cancelled) {
            const auto previous = m_previousStatus.constFind(id);
            // An order that first appears already cancelled raises nothing, and one that stays
            // cancelled is not raised again, since its previous status is then no longer live.
            if (previous != m_previousStatus.constEnd() && isLive(*previous)) {
                const bool noResponse = order.rejectReasonCode == QStringLiteral("NO_RESPONSE");
                raise(noResponse ? AlertEventKind::orderNoResponse : AlertEventKind::orderCancelled, order);
            }
        }

        if (order.status == OrderStatus::ready && order.ownDeliveryAsk && !m_ownDeliveryAsked.contains(id)) {
            m_ownDeliveryAsked.insert(id);
            raise(AlertEventKind::ownDeliveryAsk, order);
        }

        if (order.returnTo == QStringLiteral("RESTAURANT")) {
            // Exactly 3 hours still counts as recent, and a return without a decision time counts
            // as old. After the first poll the age no longer matters.
            const bool old = !order.resolvedAt || order.resolvedAt->msecsTo(now) > recentReturnMs;
            if (m_firstPoll && old) {
                m_returned.insert(id);
            } else if (!m_returned.contains(id)) {
                m_returned.insert(id);
                raise(AlertEventKind::orderReturned, order);
            }
        }

        // An order due at 12:30 qualifies from 12:00 until just before 12:30. On the first poll it
        // is recorded without an event, so later polls stay silent about it too.
        if (order.status == OrderStatus::accepted && order.scheduledFor && now < *order.scheduledFor &&
            now.msecsTo(*order.scheduledFor) <= scheduledSoonMs && !m_scheduledSoon.contains(id)) {
            m_scheduledSoon.insert(id);
            if (!m_firstPoll)
                raise(AlertEventKind::orderScheduledSoon, order);
        }

        if (order.status == OrderStatus::accepted && order.estimatedReadyAt && *order.estimatedReadyAt < now &&
            !m_late.contains(id)) {
            m_late.insert(id);
            if (!m_firstPoll)
                raise(AlertEventKind::orderLate, order);
        }

        // An unknown id yields an empty optional, which differs from noDriver, so an order that
        // arrives without a driver is raised at once. One that finds a driver and loses it is
        // raised again.
        if (!m_firstPoll && isLive(order.status) && driverStatusOf(order) == DriverStatus::noDriver &&
            m_previousDriverStatus.value(id) != DriverStatus::noDriver) {
            raise(AlertEventKind::noDriver, order);
        }
    }

    // Replaced as a whole, so an order absent from this answer is unknown at the next call.
    m_previousStatus.clear();
    m_previousDriverStatus.clear();
    for (const Order& order : orders) {
        m_previousStatus.insert(order.id, order.status);
        m_previousDriverStatus.insert(order.id, driverStatusOf(order));
    }
    m_firstPoll = false;
    return raised;
}

void OrderEventDetector::pruneSettled(QList<AlertEvent>& events, const QList<Order>& orders)
{
    // The pointers refer into `orders` and are used only during this call; a missing order reads
    // as null below.
    QHash<QString, const Order*> byId;
    for (const Order& order : orders)
        byId.insert(order.id, &order);
    events.removeIf([&byId](const AlertEvent& event) {
        const Order* now = byId.value(event.order.id);
        switch (event.kind) {
        case AlertEventKind::orderLate:
        case AlertEventKind::orderScheduledSoon:
            return !now || now->status != OrderStatus::accepted;
        case AlertEventKind::noDriver:
            return !now || !isLive(now->status) || driverStatusOf(*now) != DriverStatus::noDriver;
        case AlertEventKind::ownDeliveryAsk:
            return !now || now->status != OrderStatus::ready || !now->ownDeliveryAsk;
        case AlertEventKind::orderCancelled:
        case AlertEventKind::orderNoResponse:
        case AlertEventKind::orderReturned:
            return false;
        }
        return false;
    });
}

} // namespace velmora
