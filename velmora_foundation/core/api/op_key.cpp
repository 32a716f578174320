/*
 * Builds idempotency keys from a clock reading and a random number, both written out by the same
 * base 36 routine.
 */
#include "velmora_foundation/core/api/op_key.h"

#include <QRandomGenerator>

#include <algorithm>

namespace velmora {

QString base36(quint64 value)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString text;
    // The body runs before the test, so 0 gives "0"; 71 gives "z", then "1z".
    do {
        text.prepend(QLatin1Char(digits[value % 36]));
        value /= 36;
    } while (value != 0);
    return text;
}

QString newOpKey(const QDateTime& now)
{
    // A time before the epoch counts as 0; cast unsigned, it would wrap to a huge number.
    const quint64 micros = static_cast<quint64>(std::max<qint64>(now.toMSecsSinceEpoch(), 0)) * 1000;
    // Below 2^30, from the operating system's secure source.
    const quint32 random = QRandomGenerator::system()->generate() & ((1u << 30) - 1);
    return QStringLiteral("op-") + base36(micros) + QLatin1Char('-') + base36(random);
}

} // namespace velmora
