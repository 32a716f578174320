#pragma once

#include "velmora_foundation/core/storage/preferences.h"

#include <QHash>

namespace velmora::test {

// Preferences held in memory. `available` false plays a store that could not be opened (nothing
// reads, every write fails); `failWrites` a store that reads but cannot keep anything new.
class MemoryPreferences final : public Preferences
{
public:
    bool available = true;
    bool failWrites = false;
    QHash<QString, QVariant> values;
    int writes = 0;

    bool isAvailable() const override { return available; }

    std::optional<QVariant> value(const QString& key) const override
    {
        if (!available)
            return std::nullopt;
        const auto found = values.constFind(key);
        if (found == values.constEnd())
            return std::nullopt;
        return *found;
    }

    bool setValue(const QString& key, const QVariant& value) override
    {
        ++writes;
        if (!available || failWrites)
            return false;
        values.insert(key, value);
        return true;
    }

    bool remove(const QString& key) override
    {
        if (!available || failWrites)
            return false;
        values.remove(key);
        return true;
    }
};

} // namespace velmora::test
