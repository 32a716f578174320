#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QString>
#include <QStringView>

#include <array>

namespace velmora {

// Why the restaurant pauses its orders; travels as its code ("BREAK", "NO_STOCK", "TECHNICAL",
// "OTHER").
enum class PauseReason { breakTime, noStock, technical, other };

// Every reason, in the order the pause dialog offers them.
inline constexpr std::array<PauseReason, 4> kPauseReasons{PauseReason::breakTime, PauseReason::noStock,
                                                          PauseReason::technical, PauseReason::other};

QString toCode(PauseReason reason);
// None for any text but the exact code of a reason.
template <> std::optional<PauseReason> fromCode<PauseReason>(QStringView code);

// The reason's name in a language: French for "fr", English for "en", Arabic for any other code.
QString label(PauseReason reason, QStringView languageCode);

} // namespace velmora
