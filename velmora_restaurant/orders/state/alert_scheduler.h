#pragma once

#include "velmora_restaurant/orders/domain/alert_policy.h"
#include "velmora_foundation/core/platform/alert_tone.h"
#include "velmora_restaurant/orders/domain/order.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// Decides which tone the pending orders call for now. Each order rings at the policy's `repeat`
// while it is younger than the policy's `window`, then at `reminderEvery`, and never once its answer
// deadline has passed. The ring times keep every order to its own interval however often asked.
class AlertScheduler
{
public:
    explicit AlertScheduler(AlertPolicy policy = {}) : m_policy(policy) {}

    const AlertPolicy& policy() const { return m_policy; }
    void setPolicy(const AlertPolicy& policy) { m_policy = policy; }

    // The tone to play now, or none. Records `now` as the ring time of every order that is due,
    // although only one tone plays: the loud new-order tone when any due order is young, else the
    // reminder. Forgets the ring times of orders no longer given.
    std::optional<AlertTone> due(const QList<Order>& pendingOrders, const QDateTime& now);

    // Forgets every ring time.
    void clear() { m_lastRung.clear(); }

    const QHash<QString, QDateTime>& lastRung() const { return m_lastRung; }

private:
    AlertPolicy m_policy;
    QHash<QString, QDateTime> m_lastRung;
};

} // namespace velmora
