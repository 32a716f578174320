#pragma once

#include "velmora_foundation/core/text/layered_text_table.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

class LocaleController;

// The text table of the kitchen display and of the counter and kitchen settings page, with every
// text these show (stations and table labels worded as the printed tickets word them); only the
// failures' texts are read from the foundation's table beneath it.
class KitchenStrings : public LayeredTextTable
{
public:
    explicit KitchenStrings(const QString& languageCode);
    // The texts of the language in force (Arabic without a controller).
    static KitchenStrings of(const LocaleController* locale);

    // Every key of the kitchen's own texts with its three texts, in table order.
    static std::span<const KeyedText> table();
};

} // namespace velmora
