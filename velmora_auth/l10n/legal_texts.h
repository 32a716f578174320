#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The names of the legal pages, on their links and in the account deletion flow.
namespace legal_texts {
inline constexpr UiText privacy{u"سياسة الخصوصية", u"Politique de confidentialité", u"Privacy policy"};
inline constexpr UiText terms{u"شروط الاستخدام", u"Conditions d'utilisation", u"Terms of use"};
} // namespace legal_texts

} // namespace velmora
