#pragma once

#include <QMetaType>
#include <QString>

namespace velmora {

// Why operations kept to be sent later (the counter's) could not be written on this computer, in the
// order their texts list them.
enum class StoreProblem {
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

// The key of the text that names it for the user: "store_no_space", "store_not_writable", ...
QString textKey(StoreProblem problem);

} // namespace velmora

Q_DECLARE_METATYPE(velmora::StoreProblem)
