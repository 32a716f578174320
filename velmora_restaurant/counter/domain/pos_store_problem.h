#pragma once

#include <QMetaType>
#include <QString>

namespace velmora {

// Why the counter's operations could not be written on this computer, in the order the counter's
// texts list them.
enum class PosStoreProblem {
    // The disk is full.
    noSpace,
    // The folder cannot be made or written (a file in its place, no permission, a read-only disk).
    notWritable,
    // Another counter program holds the file's lock.
    locked,
    // The stored text could not be read, nor copied aside: nothing is written over it.
    blocked,
    other,
};

// The counter text that names it for the cashier: "store_no_space", "store_not_writable", ...
QString textKey(PosStoreProblem problem);

} // namespace velmora

Q_DECLARE_METATYPE(velmora::PosStoreProblem)
