#pragma once

#include "velmora_restaurant/stock/domain/stock_codes.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// What the material form holds, as typed. Quantities are read in their field's mode (`*Big`:
// kilograms or litres).
struct MaterialDraft
{
    StockKind kind{StockKind::raw};
    QString unit{QStringLiteral("g")};
    QString name;
    QString purchaseUnit;
    QString factor{QStringLiteral("1")};
    QString minimum;
    bool minimumBig{false};
    QString barcode;
    std::optional<QString> supplierId;
    // A new material only.
    QString opening;
    bool openingBig{false};
    QString openingPrice;
};

// Usage units per purchase unit: a whole number from 1 to kMaxPurchaseFactor, blanks around it
// ignored; none for anything else (a sign, decimals, grouping, or a number the platform's factor
// cannot hold, rather than one that wraps round).
std::optional<qint64> parsePurchaseFactor(QStringView text);

// The barcode as sent: every blank removed wherever it is; none when nothing is left.
std::optional<QString> barcodeValue(QStringView text);

// The fields of the material form that a check may refuse, in the form's order.
enum class MaterialField { name, factor, minimum, opening, price };

// The first field of `draft` that does not read, or none: an empty name, a factor, the minimum, and
// for a new material (`creating`) the opening quantity or a price given but not a dinar amount.
std::optional<MaterialField> refusedMaterialField(const MaterialDraft& draft, bool creating);

// The body that creates the material: "kind", "name", "unit", "purchaseUnit", "purchaseFactor",
// "minQty", "openingQty", "openingPriceMinor" (null without a price), "barcode" and "supplierId"
// (null when none). None when a field does not read: an empty name, a factor, the minimum, the
// opening quantity or a price given but not a dinar amount.
std::optional<QJsonObject> newMaterialFields(const MaterialDraft& draft);

// The body that changes an existing material: "name", "minQty", "purchaseUnit", "purchaseFactor",
// "barcode" and "supplierId"; never its kind or unit. None as for a new one.
std::optional<QJsonObject> changedMaterialFields(const MaterialDraft& draft);

} // namespace velmora
