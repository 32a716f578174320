/*
 * Turns a topic code into its label in the reader's language and a request's time into display
 * text, without keeping any state.
 */
#include "velmora_restaurant/shop/l10n/help_texts.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"

namespace velmora {

QString helpTopicName(QStringView languageCode, QStringView topic)
{
    // The comparison is exact, case included: "MENU" finds its label, while "menu" falls through
    // to the last line.
    if (topic == u"MENU")
        return HelpTexts::topicMenu.pick(languageCode);
    if (topic == u"DOCUMENTS")
        return HelpTexts::topicDocuments.pick(languageCode);
    if (topic == u"ACCOUNT")
        return HelpTexts::topicAccount.pick(languageCode);
    if (topic == u"BALANCE")
        return HelpTexts::topicBalance.pick(languageCode);
    if (topic == u"ORDERS")
        return HelpTexts::topicOrders.pick(languageCode);
    return HelpTexts::topicOther.pick(languageCode);
}

QString helpDateText(const std::optional<QDateTime>& time)
{
    return dateTimeText(time);
}

} // namespace velmora
