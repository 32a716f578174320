#pragma once

#include <QString>

namespace velmora {

// Which orders were already announced and which were muted by an acknowledgement, remembered
// across restarts so a restart neither announces an order twice nor rings for one already
// acknowledged.
class AlertMemory
{
public:
    virtual ~AlertMemory() = default;

    virtual bool contains(const QString& orderId) const = 0;
    virtual bool isMuted(const QString& orderId) const = 0;

    // Records an order not yet known as announced now, not muted.
    virtual void markNotified(const QString& orderId) = 0;
    // Marks an order as muted, recording it now when it was not known.
    virtual void mute(const QString& orderId) = 0;
};

} // namespace velmora
