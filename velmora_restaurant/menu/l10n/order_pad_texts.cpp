/*
 * Keeps the wording for taking an order in one constant table of keys and texts; two rows reuse
 * the common words, so a change there shows here too.
 */
#include "velmora_restaurant/menu/l10n/order_pad_texts.h"

#include "velmora_foundation/core/text/common_words.h"

namespace velmora {

namespace {

// Key -> Arabic, French, English.
constexpr KeyedText kOrderPadTable[] = {
    {u"search_hint", {u"ابحث عن صنف", u"Rechercher un plat", u"Search items"}},
    {u"all_cats", {u"الكل", u"Tout", u"All"}},
    {u"cart_empty", {u"اضغط على صنف لإضافته", u"Touchez un plat pour l’ajouter", u"Tap an item to add it"}},
    {u"note_hint", {u"ملاحظة على الطلب", u"Note sur la commande", u"Order note"}},
    {u"confirm", words::confirm},
    {u"tb_mark_ready", words::ready},
};

} // namespace

std::span<const KeyedText> orderPadTexts()
{
    // The table has static storage, so the returned span stays valid after the call.
    return kOrderPadTable;
}

} // namespace velmora
