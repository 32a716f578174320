// What the stand-in's purchases do to its materials: deliveries raise stock and set costs.
#include "tools/standin/standin_materials.h"

#include <algorithm>

namespace velmora::standin {

QList<StandinMaterials::Facts> StandinMaterials::catalogue(const QString& restaurantId, bool hidden) const
{
    QList<Facts> facts;
    for (const Material& material : m_stock.value(restaurantId).materials) {
        if (material.active || hidden)
            facts.append({material.id, material.name, material.unit, material.purchaseUnit, material.purchaseFactor});
    }
    return facts;
}

void StandinMaterials::receive(const QString& restaurantId, const QString& materialId, qint64 qtyBase,
                               qint64 totalMinor, const QString& note)
{
    Material* material = find(restaurantId, materialId);
    if (!material || qtyBase <= 0)
        return;
    // 128 bits: a million times a large total does not fit in 64.
    const __int128 deliveredMicro = __int128(totalMinor) * 1'000'000;
    const bool average = m_stock.value(restaurantId).settings.value("costMethod").toString() == u"AVG";
    const qint64 onHand = std::max<qint64>(material->onHand, 0);
    __int128 cost = (deliveredMicro + qtyBase / 2) / qtyBase;
    if (average && material->unitCostMicro && onHand > 0) {
        // What is on hand at its cost, and the delivery at its price, averaged over both.
        cost = (__int128(*material->unitCostMicro) * onHand + deliveredMicro + (onHand + qtyBase) / 2) /
               (onHand + qtyBase);
    }
    material->unitCostMicro = qint64(std::min<__int128>(cost, std::numeric_limits<qint64>::max()));
    log(*material, "PURCHASE", qtyBase, QDateTime::currentDateTimeUtc(), std::nullopt, note);
}

} // namespace velmora::standin
