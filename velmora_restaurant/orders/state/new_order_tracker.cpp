/*
 * Ids no longer placed are dropped first; each order not seen before then rings unless muted, and
 * is announced when the memory had no record and it is recent.
 */
#include "velmora_restaurant/orders/state/new_order_tracker.h"

#include "velmora_restaurant/orders/data/alert_memory.h"

namespace velmora {

NewOrderTracker::NewOrderTracker(AlertMemory& memory) : m_memory{memory} {}

QList<Order> NewOrderTracker::update(const QList<Order>& placedOrders, const QDateTime& now)
{
    QSet<QString> current;
    for (const Order& order : placedOrders)
        current.insert(order.id);
    m_seen.intersect(current);
    m_pending.intersect(current);

    const qint64 windowMs = std::chrono::milliseconds(window).count();
    QList<Order> fresh;
    for (const Order& order : placedOrders) {
        if (m_seen.contains(order.id))
            continue;
        m_seen.insert(order.id);
        if (!m_memory.isMuted(order.id))
            m_pending.insert(order.id);
        // m_seen is empty after a restart, so the memory decides here.
        if (m_memory.contains(order.id))
            continue;
        // Recorded even when too old to announce: an order placed 121 seconds ago is recorded but
        // not returned, one of 120 seconds is.
        m_memory.markNotified(order.id);
        if (!order.placedAt || order.placedAt->msecsTo(now) <= windowMs)
            fresh.append(order);
    }
    return fresh;
}

void NewOrderTracker::acknowledge(const QString& orderId)
{
    m_pending.remove(orderId);
    m_memory.mute(orderId);
}

void NewOrderTracker::acknowledgeAll()
{
    for (const QString& id : std::as_const(m_pending))
        m_memory.mute(id);
    m_pending.clear();
}

} // namespace velmora
