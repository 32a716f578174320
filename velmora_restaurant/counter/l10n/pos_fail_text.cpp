#include "velmora_restaurant/counter/l10n/pos_fail_text.h"

namespace velmora {

QString posFailText(const PosStrings& strings, const PosFailure& failure)
{
    return strings(textKey(failure.kind()));
}

} // namespace velmora
