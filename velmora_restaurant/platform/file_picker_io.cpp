/*
 * Offers picking one image through the shared file dialogs, with a filter for JPEG, PNG and WebP
 * extensions.
 */
#include "velmora_restaurant/platform/file_picker_io.h"

#include "velmora_restaurant/platform/file_dialogs.h"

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
