#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QString>
#include <QStringView>

#include <array>

namespace velmora {

// Why the restaurant refuses an order; travels as its code ("CLOSED", "OUT_OF_STOCK", "BUSY",
// "OTHER").
enum class RejectReason { closed, outOfStock, busy, other };

// Every reason, in the order the reject dialog offers them.
inline constexpr std::array<RejectReason, 4> kRejectReasons{RejectReason::closed, RejectReason::outOfStock,
                                                            RejectReason::busy, RejectReason::other};

QString toCode(RejectReason reason);
// None for any text but the exact code of a reason.
template <> std::optional<RejectReason> fromCode<RejectReason>(QStringView code);

// The reason's name in a language: French for "fr", English for "en", Arabic for any other code.
QString label(RejectReason reason, QStringView languageCode);

} // namespace velmora
