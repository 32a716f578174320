/*
 * Works out which single tone the pending orders call for at a given moment, remembering when each
 * order last rang. One pass skips the orders that are expired or not yet due, records the rest and
 * keeps the loudest result; a second pass drops the ring times of orders no longer pending.
 */
#include "velmora_restaurant/orders/state/alert_scheduler.h"

#include <QSet>

#include <chrono>

namespace velmora {

std::optional<AlertTone> AlertScheduler::due(const QList<Order>& pendingOrders, const QDateTime& now)
{
    std::optional<AlertTone> result;
    QSet<QString> noted;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    for (const Order& order : pendingOrders) {
        noted.insert(order.id);
        // Nobody can answer it any more: it stays pending but stays silent.
        if (order.respondBy && nowMs >= order.respondBy->toMSecsSinceEpoch())
            continue;
        // An order without a placing time has age 0, so it counts as young while the window is
        // positive.
        const qint64 ageMs = order.placedAt ? nowMs - order.placedAt->toMSecsSinceEpoch() : 0;
        const bool young = ageMs < std::chrono::milliseconds(m_policy.window).count();
        const qint64 intervalMs = std::chrono::milliseconds(young ? m_policy.repeat : m_policy.reminderEvery).count();
        const auto last = m_lastRung.constFind(order.id);
        // With an interval of 10 seconds, an order that rang 9 seconds ago is skipped and one that
        // rang exactly 10 seconds ago is due.
        if (last != m_lastRung.constEnd() && nowMs - last->toMSecsSinceEpoch() < intervalMs)
            continue;
        m_lastRung.insert(order.id, now);
        // A young order overrides a reminder found earlier, while a reminder never replaces a
        // tone, so the order of the list does not matter.
        if (young)
            result = AlertTone::newOrder;
        else if (!result)
            result = AlertTone::reminder;
    }
    for (auto it = m_lastRung.begin(); it != m_lastRung.end();) {
        if (noted.contains(it.key()))
            ++it;
        else
            it = m_lastRung.erase(it);
    }
    return result;
}

} // namespace velmora
