#pragma once

#include "velmora_foundation/core/images/image_error.h"

#include <QString>

namespace velmora {

class AppL10n;

// The message shown for a failed photo upload, in the language of `l10n`: French, English, and
// Arabic for anything else. `generic` and `none` share the message of an unexpected error.
QString imageErrorText(const AppL10n& l10n, ImageError error);

} // namespace velmora
