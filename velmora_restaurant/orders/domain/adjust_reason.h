#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QString>
#include <QStringView>

#include <array>

namespace velmora {

// Why units are removed from an order line; travels as its code ("OUT_OF_STOCK", "UNAVAILABLE",
// "OTHER").
enum class AdjustReason { outOfStock, unavailable, other };

// Every reason, in the order the adjust dialog offers them.
inline constexpr std::array<AdjustReason, 3> kAdjustReasons{AdjustReason::outOfStock, AdjustReason::unavailable,
                                                            AdjustReason::other};

QString toCode(AdjustReason reason);
// None for any text but the exact code of a reason.
template <> std::optional<AdjustReason> fromCode<AdjustReason>(QStringView code);

// The reason's name in a language: French for "fr", English for "en", Arabic for any other code.
QString label(AdjustReason reason, QStringView languageCode);

} // namespace velmora
