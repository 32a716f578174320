#pragma once

#include "velmora_restaurant/orders/domain/order.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>

namespace velmora {

class AlertMemory;

// Decides which placed orders are new, which of them ring (pending until someone acknowledges
// them) and which are fresh enough to be announced. The shared alert memory keeps a restart from
// announcing an order twice and from ringing for an order already acknowledged.
class NewOrderTracker
{
public:
    // How old a placed order may be to still be announced as freshly arrived.
    static constexpr std::chrono::seconds window{120};

    // `memory` must outlive the tracker.
    explicit NewOrderTracker(AlertMemory& memory);

    // Takes the board's placed orders and the current time and returns the freshly arrived ones,
    // in the given order. Orders no longer given stop ringing and are forgotten. An order seen for
    // the first time rings unless the memory holds it as muted; it is announced only when the
    // memory did not know it and it was placed at most `window` before `now` (or at an unknown time).
    QList<Order> update(const QList<Order>& placedOrders, const QDateTime& now);

    // The order stops ringing, also after a restart.
    void acknowledge(const QString& orderId);
    void acknowledgeAll();

    const QSet<QString>& pending() const { return m_pending; }
    qsizetype pendingCount() const { return m_pending.size(); }
    bool hasPending() const { return !m_pending.isEmpty(); }

private:
    AlertMemory& m_memory;
    QSet<QString> m_seen;
    QSet<QString> m_pending;
};

} // namespace velmora
