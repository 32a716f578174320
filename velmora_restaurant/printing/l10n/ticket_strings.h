#pragma once

#include "velmora_foundation/core/text/layered_text_table.h"

#include <QStringView>

#include <span>

namespace velmora {

class LocaleController;

// The text table of the documents the platform prepares and this computer prints: the kitchen
// ticket, the sale and delivery receipts and the Z report, the rewards line included. Every key has
// an Arabic, a French and an English text.
class TicketStrings : public LayeredTextTable
{
public:
    explicit TicketStrings(QStringView languageCode);
    // The texts of the language in force (Arabic without a controller).
    static TicketStrings of(const LocaleController* locale);

    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();
};

} // namespace velmora
