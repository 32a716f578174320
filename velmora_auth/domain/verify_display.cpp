#include "velmora_auth/domain/verify_display.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora {

QString localPhone(const QString& text)
{
    // [0-9] rather than \d: other scripts' digits are not part of an international number.
    static const QRegularExpression algerian(
        QRegularExpression::anchoredPattern(QStringLiteral("\\+213([0-9])([0-9]{2})([0-9]{2})([0-9]{2})([0-9]{2})")));
    const QRegularExpressionMatch m = algerian.match(text);
    if (!m.hasMatch())
        return text;
    return QStringLiteral("0%1%2 %3 %4 %5")
        .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5));
}

QString mmss(int seconds)
{
    seconds = std::max(seconds, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace velmora
