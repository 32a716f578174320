#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The quick tender amounts a counter starts with, in minor units: 500, 1,000, 2,000, 5,000 and
// 10,000 DA.
const QList<qint64>& defaultQuickAmounts();

// The tender buttons of the payment dialog: the due first, then the amounts (in their order) that
// are not below it and not already listed; at most four in all.
QList<qint64> quickButtons(qint64 dueMinor, const QList<qint64>& amounts);

// The amounts typed in the editor: whole dinars separated by commas (also Arabic ones), semicolons
// or white space. Between 1 and 12 pieces, each from 1 to 1,000,000; at most 6 different amounts.
// The different amounts in ascending order, in minor units; none when the text is refused.
std::optional<QList<qint64>> parseQuickAmounts(const QString& text);

// The amounts as the editor shows them: whole dinars (the remainder dropped) joined by "، ".
QString quickAmountsText(const QList<qint64>& amounts);

} // namespace velmora
