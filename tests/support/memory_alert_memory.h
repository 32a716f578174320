#pragma once

#include "velmora_restaurant/orders/data/alert_memory.h"

#include <QSet>

namespace velmora::test {

// The orders the board has told of, and those muted, held in memory.
class MemoryAlertMemory final : public AlertMemory
{
public:
    QSet<QString> known;
    QSet<QString> muted;

    bool contains(const QString& id) const override { return known.contains(id); }
    bool isMuted(const QString& id) const override { return muted.contains(id); }
    void markNotified(const QString& id) override { known.insert(id); }
    void mute(const QString& id) override
    {
        known.insert(id);
        muted.insert(id);
    }
};

} // namespace velmora::test
