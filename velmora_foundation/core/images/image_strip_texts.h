#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the photo strip of the restaurant's and the menu items' photos.
namespace image_strip_texts {
inline constexpr UiText removePhoto{u"إزالة الصورة", u"Retirer la photo", u"Remove photo"};
inline constexpr UiText addPhoto{u"إضافة صورة", u"Ajouter une photo", u"Add photo"};
} // namespace image_strip_texts

} // namespace velmora
