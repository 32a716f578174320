#include "velmora_foundation/core/text/whole_number.h"

namespace velmora {

std::optional<qint64> wholeNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // Only what a keyboard's digits give: toLongLong alone would also take "0x1f" in base 0, or
    // blanks inside.
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        const bool sign = i == 0 && (c == u'-' || c == u'+') && trimmed.size() > 1;
        if (!sign && (c < u'0' || c > u'9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace velmora
