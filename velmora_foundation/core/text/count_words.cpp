/*
 * Chooses the wording that agrees with a number, then puts the number and the other values into
 * it. pick() holds the grammar of the three languages; fill() and fillShown() both rely on it and
 * finish in fillPlaceholders().
 */
#include "velmora_foundation/core/text/count_words.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/text_table.h"

#include <cmath>
#include <cstdlib>

namespace velmora {

QString CountWords::pick(QStringView languageCode, qint64 count) const
{
    // The sign plays no part in the grammar: -1 takes the form of 1.
    const qint64 n = std::llabs(count);
    if (languageCode == u"fr")
        return (n <= 1 ? frOne : frOther).toString();
    if (languageCode == u"en")
        return (n == 1 ? enOne : enOther).toString();
    // Arabic follows the last two digits: 103 gives 3 (few), 111 gives 11 (many). 102 gives 2 but
    // is not 2 itself, so it ends in the singular.
    const qint64 tens = n % 100;
    if (n == 0 || (tens >= 3 && tens <= 10))
        return arFew.toString();
    if (n == 2)
        return arTwo.toString();
    if (tens >= 11)
        return arMany.toString();
    return arOne.toString();
}

QString CountWords::fill(QStringView languageCode, qint64 count, QHash<QString, QString> values) const
{
    // Replaces an "n" the caller may have put in the values.
    values.insert(QStringLiteral("n"), ltrIsolate(QString::number(count)));
    return fillPlaceholders(pick(languageCode, count), values);
}

QString CountWords::fillShown(QStringView languageCode, double value, const QString& shown,
                              QHash<QString, QString> values) const
{
    const double magnitude = std::abs(value);
    QString form;
    // Whole numbers beyond 2^53 are not told apart; their forms are all the same by then.
    if (magnitude == std::trunc(magnitude) && magnitude < 9e15)
        form = pick(languageCode, qint64(magnitude));
    else if (languageCode == u"fr")
        form = (magnitude < 2 ? frOne : frOther).toString();
    else if (languageCode == u"en")
        form = enOther.toString();
    else
        form = arOne.toString();
    values.insert(QStringLiteral("n"), ltrPart(shown));
    return fillPlaceholders(form, values);
}

} // namespace velmora
