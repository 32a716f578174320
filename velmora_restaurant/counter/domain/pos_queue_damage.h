#pragma once

#include <QString>

namespace velmora {

// Stored operations of the counter that could not be read: they were left out of the queue, and the
// whole stored text was copied aside for a person to look at.
struct PosQueueDamage
{
    // The stored file.
    QString file;
    // Where its text was copied; empty when that failed: the file is then left as it is, and
    // nothing is written over it.
    QString keptAside;
    // Operations left out; 0 when their number is not known (the text was cut off, or is not a
    // list of operations at all).
    int unread{0};

    bool operator==(const PosQueueDamage&) const = default;
};

} // namespace velmora
