// What the stock report reads of the materials and the recipes.
#include "tools/standin/standin_materials.h"
#include "tools/standin/standin_recipes.h"

namespace velmora::standin {

// Returns copies keyed by material id, so a caller can keep and sort them without touching the
// stock.
QHash<QString, StandinMaterials::Ledger> StandinMaterials::ledgers(const QString& restaurantId) const
{
    QHash<QString, Ledger> found;
    for (const Material& material : m_stock.value(restaurantId).materials) {
        // An inactive material is left out, so a recipe line that still names it makes its cost
        // incomplete in the costs answer.
        if (material.active)
            found.insert(material.id, Ledger{material.name, material.unit, material.onHand, material.unitCostMicro,
                                             material.movements});
    }
    return found;
}

QHash<QString, QJsonArray> StandinRecipes::recipesOf(const QString& restaurantId)
{
    return usageOf(restaurantId).recipes;
}

} // namespace velmora::standin
