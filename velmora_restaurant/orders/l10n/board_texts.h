#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the order board that wait for the pointer to leave it.
namespace board_texts {
// Beside a section's count: its orders not shown yet ("{n}" is "+2", kept left to right).
inline constexpr UiText waiting{u"{n} بالانتظار", u"{n} en attente", u"{n} waiting"};
// Its tooltip.
inline constexpr UiText waitingHelp{u"تظهر عندما يبتعد المؤشر عن اللوحة",
                                    u"Elles s’affichent quand le pointeur quitte le tableau",
                                    u"They show when the pointer leaves the board"};
} // namespace board_texts

} // namespace velmora
