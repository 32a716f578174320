#pragma once

#include "velmora_foundation/core/platform/file_dialogs.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// The largest table file a user may bring: a spreadsheet of a few hundred rows is far smaller, and
// the whole file is held in memory.
inline constexpr qint64 maxTextFileBytes = 10 * 1024 * 1024;

// A table file picked by the user, or why it was refused.
struct TextFileChoice
{
    // None when cancelled, refused, or on any failure.
    std::optional<PickedFile> file;
    // The file was larger than maxTextFileBytes and was not read.
    bool tooLarge{false};
    // The file could not be read: no regular file (a pipe, a device), refused by the system, or not
    // read within pickedFileReadLimit.
    bool unreadable{false};
};

// True when the actions that pick text files can be offered (not in a test run).
bool canPickTextFile();

// Asks for one CSV, TXT, TSV or XLSX file and reads it on a thread of its own, off the shared pool,
// within pickedFileReadLimit; a file larger than maxTextFileBytes on disk is refused unread, and
// never more than that is read; one that is no regular file (a pipe, a device) is not opened. The
// choice says why a file was refused. Nothing when cancelled or in a test run without a test answer
// (see FileDialogs). Never throws.
QCoro::Task<TextFileChoice> pickTextFile();

} // namespace velmora
