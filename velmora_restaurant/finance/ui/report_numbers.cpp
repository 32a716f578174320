/*
 * Turns counts, quantities and rates into text, each wrapped as a left-to-right piece for use
 * inside Arabic lines.
 */
#include "velmora_restaurant/finance/ui/report_numbers.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

QString num(qint64 value)
{
    return ltrIsolate(QString::number(value));
}

QString timesCount(qint64 quantity)
{
    // The sign is joined before wrapping, so it stays inside the isolate.
    return ltrIsolate(u'\u00D7' + QString::number(quantity));
}

QString percent(std::optional<qint64> basisPoints, const QString& none)
{
    const std::optional<QString> text = bpText(basisPoints);
    return text ? ltrIsolate(*text) : none;
}

} // namespace velmora
