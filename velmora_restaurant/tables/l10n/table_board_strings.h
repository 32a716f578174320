#pragma once

#include "velmora_foundation/core/text/layered_text_table.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

class LocaleController;

// The text table of the live table board, its bars and the waiter's table order. The texts it
// shares with the counter (table labels, order origins, the cart's hints, failures) are read from
// the tables beneath the counter's (the kitchen's, the printed tickets', the order pad's, the
// failures') under the same keys.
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
