/*
 * Picks the dinar's abbreviation by exact match, so "ar-DZ" gets "DA".
 */
#include "velmora_foundation/core/money/currency_unit.h"

namespace velmora {

QString currencyUnit(QStringView languageCode)
{
    return languageCode == u"ar" ? QStringLiteral("دج") : QStringLiteral("DA");
}

} // namespace velmora
