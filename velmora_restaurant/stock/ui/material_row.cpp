/*
 * Turns a material into the finished texts of its row once, at construction, so that painting and
 * measuring only read them.
 */
#include "velmora_restaurant/stock/ui/material_row.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"

#include <QStringList>

namespace velmora {

MaterialRow::MaterialRow(const StockMaterial& material, bool canCost, const QString& language)
    : m_material(material), m_canCost(canCost), m_language(language)
{
    const InvStrings strings(language);
    m_quantity = qtyText(strings, material.onHand, material.unit);
    if (material.minQty > 0)
        m_minimum = strings(u"min_label", {{QStringLiteral("q"), qtyText(strings, material.minQty, material.unit)}});
    if (canCost) {
        // A missing cost gets a text of its own, while a missing value leaves m_value empty.
        // Without the right to see costs both stay empty.
        m_costUnknown = !material.unitCostMicro.has_value();
        m_cost = m_costUnknown ? strings(u"no_cost") : unitCostText(strings, *material.unitCostMicro, material.unit);
        if (material.valueMinor)
            m_value = money(language, *material.valueMinor);
    }
}

QString MaterialRow::key() const
{
    return QStringLiteral("material-") + m_material.id;
}

QString MaterialRow::description() const
{
    // Empty texts still bring their separating space; trimming removes those at the end, as when
    // neither cost nor value is shown.
    return QStringList{m_quantity, m_minimum, m_cost, m_value}.join(QLatin1Char(' ')).trimmed();
}

} // namespace velmora
