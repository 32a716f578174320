#pragma once

#include "velmora_restaurant/stock/domain/stock_codes.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// The largest number of usage units in one purchase unit: 2^40, far beyond any real crate, and
// small enough that a count of purchase units times it stays inside 64 bits.
inline constexpr qint64 kMaxPurchaseFactor = qint64(1) << 40;

// One material of the restaurant's stock, quantities in whole base units of its unit.
struct StockMaterial
{
    QString id;
    StockKind kind{StockKind::raw};
    QString name;
    // "g", "ml" or "pc" (any other code is counted in whole units).
    QString unit{QStringLiteral("pc")};
    // The free name of the unit it is bought in (a bag, a crate); empty when bought in base units.
    QString purchaseUnit;
    // Usage units per purchase unit, 1 to kMaxPurchaseFactor.
    qint64 purchaseFactor{1};
    qint64 onHand{0};
    // The alert minimum.
    qint64 minQty{0};
    StockLevel level{StockLevel::ok};
    // The cost of one base unit in millionths of a minor unit; none while it has no price.
    std::optional<qint64> unitCostMicro;
    std::optional<qint64> valueMinor;
    std::optional<QString> barcode;
    // The usual supplier.
    std::optional<QString> supplierId;

    // Throws JsonReadError without a text "id" or with a member of another JSON type.
    static StockMaterial fromJson(const QJsonObject& json);

    bool operator==(const StockMaterial&) const = default;
};

} // namespace velmora
