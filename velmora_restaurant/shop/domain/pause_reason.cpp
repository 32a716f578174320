/*
 * Ties each pause reason to its code and display text through one table that all three functions
 * search, so writing and reading a code cannot drift apart. A new reason needs a row here and the
 * same code in kPauseReasons, which repeats the codes for the dialog.
 */
#include "velmora_restaurant/shop/domain/pause_reason.h"

#include "velmora_foundation/core/json/coded_choice.h"
#include "velmora_restaurant/shop/l10n/shop_texts.h"

namespace velmora {

namespace {
constexpr CodedChoice<PauseReason> kChoices[]{
    {PauseReason::breakTime, u"BREAK", &shop_texts::pauseBreak},
    {PauseReason::noStock, u"NO_STOCK", &shop_texts::pauseNoStock},
    {PauseReason::technical, u"TECHNICAL", &shop_texts::pauseTechnical},
    {PauseReason::other, u"OTHER", &shop_texts::pauseOther},
};
} // namespace

QString toCode(PauseReason reason)
{
    return codeIn<PauseReason>(kChoices, reason);
}

template <> std::optional<PauseReason> fromCode<PauseReason>(QStringView code)
{
    return valueIn<PauseReason>(kChoices, code);
}

QString label(PauseReason reason, QStringView languageCode)
{
    return nameIn<PauseReason>(kChoices, reason, languageCode);
}

} // namespace velmora
