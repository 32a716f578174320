#include "velmora_restaurant/orders/domain/prep_minutes.h"

#include <QString>

namespace velmora {

std::optional<int> parsePrepMinutes(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // Digits only: no sign, no blanks inside, no other scripts' digits.
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int minutes = trimmed.toInt(&ok);
    if (!ok || minutes < kMinPrepMinutes || minutes > kMaxPrepMinutes)
        return std::nullopt;
    return minutes;
}

} // namespace velmora
