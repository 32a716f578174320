#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The buttons that the order screens' dialogs share.
namespace order_button_texts {
inline constexpr UiText cancel{u"إلغاء", u"Annuler", u"Cancel"};
inline constexpr UiText ok{u"حسناً", u"OK", u"OK"};
inline constexpr UiText confirm{u"تأكيد", u"Confirmer", u"Confirm"};
} // namespace order_button_texts

} // namespace velmora
