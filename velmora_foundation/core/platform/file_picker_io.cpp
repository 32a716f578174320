#include "velmora_foundation/core/platform/file_picker_io.h"

#include "velmora_foundation/core/platform/file_dialogs.h"

namespace velmora {

bool canPickImages()
{
    return FileDialogs::available();
}

QCoro::Task<std::optional<PickedImage>> pickImage()
{
    return FileDialogs::pickAndRead({{QStringLiteral("Images"), {"jpg", "jpeg", "png", "webp"}}});
}

} // namespace velmora
