#include "velmora_foundation/core/text/clock_time.h"

#include <QRegularExpression>

namespace velmora {

bool isClockTime(const QString& text)
{
    // Anchored on the whole text: "$" alone would also take a text ending in a line end.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([01]\\d|2[0-3]):[0-5]\\d")));
    return pattern.match(text).hasMatch();
}

} // namespace velmora
