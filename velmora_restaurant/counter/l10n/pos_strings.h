#pragma once

#include "velmora_foundation/core/text/layered_text_table.h"

#include <QString>

#include <span>

namespace velmora {

class LocaleController;

// The text table of the counter and of everything around it: the counter page, its sheets and
// dialogs, the customer display, the failed-print banner, and the order pad it takes orders with.
// It holds every text these show, also those worded as the kitchen or the printed tickets word them;
// only the failures' texts are read from the foundation's table beneath it. Every key has an Arabic,
// a French and an English text.
class PosStrings : public LayeredTextTable
{
public:
    explicit PosStrings(const QString& languageCode);
    // The texts of the language in force (Arabic without a controller).
    static PosStrings of(const LocaleController* locale);

    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();
};

} // namespace velmora
