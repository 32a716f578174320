#pragma once

#include "velmora_foundation/core/platform/file_dialogs.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// An image chosen by the user, read whole. No size or format check here: the platform judges
// uploaded images.
using PickedImage = PickedFile;

// True when the actions that pick images can be offered (not in a test run).
bool canPickImages();

// Asks for one image (jpg, jpeg, png, webp) and reads it. None when cancelled, in a test run
// without a test answer (see FileDialogs), or on any failure. Never throws.
QCoro::Task<std::optional<PickedImage>> pickImage();

} // namespace velmora
