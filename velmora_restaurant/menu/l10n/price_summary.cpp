/*
 * Builds an item's one-line price from its sizes, choosing the form by how many there are.
 */
#include "velmora_restaurant/menu/l10n/price_summary.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/menu/l10n/menu_texts.h"

#include <QStringList>

namespace velmora {

QString priceSummary(const MenuItem& item, QStringView language)
{
    if (item.sizes.size() == 1)
        return money(language, item.sizes.first().priceMinor);
    if (item.sizes.size() >= 4)
        return menu_texts::priceFrom.pick(language) + money(language, item.minPriceMinor());
    // With no sizes the loop adds nothing and the result is an empty string.
    QStringList parts;
    for (const MenuSize& size : item.sizes) {
        const QString name = size.name.pick(language);
        // An unnamed size gives its amount alone, without a leading space.
        parts.append(name.isEmpty() ? money(language, size.priceMinor)
                                    : name + u' ' + money(language, size.priceMinor));
    }
    return parts.join(QStringLiteral(" · "));
}

} // namespace velmora
