#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// What the customer display shows: the welcome, the cart being rung up, or the thank-you after
// payment. Travels as the value's name: "idle", "cart", "paid".
enum class DisplayStage { idle, cart, paid };

QString toCode(DisplayStage stage);
template <> std::optional<DisplayStage> fromCode<DisplayStage>(QStringView code);

} // namespace velmora
