#pragma once

#include "velmora_foundation/core/images/image_error.h"
#include "velmora_foundation/core/platform/file_dialogs.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace velmora {

// An image chosen by the user, read whole.
using PickedImage = PickedFile;

// What the platform takes as an uploaded picture: a JPEG, PNG or WEBP file of at most 5 MB.
inline constexpr qint64 maxUploadImageBytes = 5 * 1024 * 1024;

// An image picked to be sent to the platform, or why the platform would refuse it.
struct UploadImageChoice
{
    // None when cancelled, refused, or on any failure.
    std::optional<PickedImage> image;
    // tooLarge, unsupported or unreadable when the file was refused; none otherwise.
    ImageError refusal{ImageError::none};
};

// True when the actions that pick images can be offered (not in a test run).
bool canPickImages();

// Asks for one image to send to the platform (jpg, jpeg, png, webp) and reads it on a thread of its
// own, off the shared pool, within pickedFileReadLimit. A file the platform would refuse is not read at
// all: one larger than maxUploadImageBytes by its size on disk, or whose first bytes are not those
// of a JPEG, PNG or WEBP picture (whatever its name says); nor is one that is no regular file (a
// pipe, a device), unreadable like one that did not come in time. The choice says why. No image
// when cancelled, in a test run without a test answer (see FileDialogs), or on any failure. Never
// throws. Every picture the program uploads is picked here.
QCoro::Task<UploadImageChoice> pickImage();

} // namespace velmora
