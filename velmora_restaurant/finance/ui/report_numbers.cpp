#include "velmora_restaurant/finance/ui/report_numbers.h"

#include "velmora_foundation/core/text/bidi_isolates.h"

namespace velmora {

QString num(qint64 value)
{
    return ltrIsolate(QString::number(value));
}

} // namespace velmora
