#pragma once

#include "velmora_foundation/core/text/layered_text_table.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

class LocaleController;

// The text table of the kitchen display and of the counter and kitchen settings page, with the texts
// the counter shows under the same keys (print switches, order types). The texts of printed tickets
// (stations, table labels) and of failures are read from the tables beneath it.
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
