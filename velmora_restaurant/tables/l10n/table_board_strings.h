#pragma once

#include "velmora_foundation/core/text/layered_text_table.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

class LocaleController;

// The text table of the live table board, its bars and the waiter's table order, with every text
// these show (table labels, order origins, the cart's hints worded as the counter words them); only
// the failures' texts are read from the foundation's table beneath it.
class TableBoardStrings : public LayeredTextTable
{
public:
    explicit TableBoardStrings(const QString& languageCode);
    // The texts of the language in force (Arabic without a controller).
    static TableBoardStrings of(const LocaleController* locale);

    // Every key of the table board's own texts with its three texts, in table order.
    static std::span<const KeyedText> table();
};

} // namespace velmora
