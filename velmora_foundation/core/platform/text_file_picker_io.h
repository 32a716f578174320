#pragma once

#include "velmora_foundation/core/platform/file_dialogs.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {


// True when the actions that pick text files can be offered (not in a test run).
bool canPickTextFile();

// Asks for one CSV, TXT or TSV file and reads it. None when cancelled, in a test run without a
// test answer (see FileDialogs), or on any failure. Never throws.
QCoro::Task<std::optional<PickedFile>> pickTextFile();

} // namespace velmora
