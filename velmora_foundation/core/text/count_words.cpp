#include "velmora_foundation/core/text/count_words.h"

#include "velmora_foundation/core/text/bidi_isolates.h"

#include <cstdlib>

namespace velmora {

QString CountWords::pick(QStringView languageCode, qint64 count) const
{
    const qint64 n = std::llabs(count);
    if (languageCode == u"fr")
        return (n <= 1 ? frOne : frOther).toString();
    if (languageCode == u"en")
        return (n == 1 ? enOne : enOther).toString();
    const qint64 tens = n % 100;
    if (n == 0 || (tens >= 3 && tens <= 10))
        return arFew.toString();
    if (n == 2)
        return arTwo.toString();
    if (tens >= 11)
        return arMany.toString();
    return arOne.toString();
}

QString CountWords::counted(QStringView languageCode, qint64 count) const
{
    return ltrIsolate(QString::number(count)) + u' ' + pick(languageCode, count);
}

} // namespace velmora
