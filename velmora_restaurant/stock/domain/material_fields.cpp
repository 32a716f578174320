#include "velmora_restaurant/stock/domain/material_fields.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_restaurant/stock/domain/stock_json.h"
#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"

#include <QJsonValue>

namespace velmora {

namespace {

// An empty field reads as zero, anything else as a quantity in its mode.
std::optional<qint64> quantityOrZero(const QString& text, bool big)
{
    if (text.trimmed().isEmpty())
        return 0;
    return parseQty(text, big);
}

// The fields an edit and a creation share, or none when one of them does not read.
std::optional<QJsonObject> commonFields(const MaterialDraft& draft)
{
    const QString name = draft.name.trimmed();
    const std::optional<qint64> factor = parsePurchaseFactor(draft.factor);
    const std::optional<qint64> minimum = quantityOrZero(draft.minimum, draft.minimumBig);
    if (name.isEmpty() || !factor || !minimum)
        return std::nullopt;
    return QJsonObject{{"name", name},
                       {"minQty", *minimum},
                       {"purchaseUnit", draft.purchaseUnit.trimmed()},
                       {"purchaseFactor", *factor},
                       {"barcode", orNull(barcodeValue(draft.barcode))},
                       {"supplierId", orNull(draft.supplierId)}};
}

} // namespace

std::optional<qint64> parsePurchaseFactor(QStringView text)
{
    const QStringView digits = text.trimmed();
    // Thirteen digits already pass 2^40; longer ones are refused before they are read.
    if (digits.isEmpty() || digits.size() > 13)
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qint64 factor = digits.toLongLong();
    if (factor < 1 || factor > kMaxPurchaseFactor)
        return std::nullopt;
    return factor;
}

std::optional<QString> barcodeValue(QStringView text)
{
    QString code;
    code.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            code.append(c);
    }
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

std::optional<QJsonObject> newMaterialFields(const MaterialDraft& draft)
{
    std::optional<QJsonObject> fields = commonFields(draft);
    const std::optional<qint64> opening = quantityOrZero(draft.opening, draft.openingBig);
    std::optional<qint64> price;
    const QString typedPrice = draft.openingPrice.trimmed();
    if (!typedPrice.isEmpty()) {
        price = parseDinarToMinor(typedPrice);
        if (!price)
            return std::nullopt;
    }
    if (!fields || !opening)
        return std::nullopt;
    fields->insert("kind", toCode(draft.kind));
    fields->insert("unit", draft.unit);
    fields->insert("openingQty", *opening);
    fields->insert("openingPriceMinor", price ? QJsonValue(*price) : QJsonValue(QJsonValue::Null));
    return fields;
}

std::optional<QJsonObject> changedMaterialFields(const MaterialDraft& draft)
{
    return commonFields(draft);
}

} // namespace velmora
