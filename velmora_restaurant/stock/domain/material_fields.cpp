/*
 * Checks a material draft and turns it into the JSON fields of a creation or an edit.
 * refusedMaterialField names the first field that does not read, and both builders call it before
 * they use any value. The same small parsers serve the check and the building, so a draft that
 * passes reads the same way again.
 */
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
    // Zero stands for a blank field, while none means that the text was refused; callers must not
    // mix the two.
    if (text.trimmed().isEmpty())
        return 0;
    return parseQty(text, big);
}

// The fields an edit and a creation share, from a draft whose fields all read.
QJsonObject commonFields(const MaterialDraft& draft)
{
    // The factor and minimum are dereferenced unchecked, so refusedMaterialField must have passed
    // the draft first.
    return QJsonObject{{"name", draft.name.trimmed()},
                       {"minQty", *quantityOrZero(draft.minimum, draft.minimumBig)},
                       {"purchaseUnit", draft.purchaseUnit.trimmed()},
                       {"purchaseFactor", *parsePurchaseFactor(draft.factor)},
                       {"barcode", orNull(barcodeValue(draft.barcode))},
                       {"supplierId", orNull(draft.supplierId)}};
}

// The opening price in minor units; none when none was typed (blanks only).
std::optional<qint64> openingPrice(const MaterialDraft& draft)
{
    // Blank and unreadable text both give none here; refusedMaterialField tells them apart by
    // looking at the text itself.
    const QString typed = draft.openingPrice.trimmed();
    return typed.isEmpty() ? std::nullopt : parseDinarToMinor(typed);
}

} // namespace

std::optional<qint64> parsePurchaseFactor(QStringView text)
{
    const QStringView digits = text.trimmed();
    // Thirteen digits already pass 2^40; longer ones are refused before they are read.
    if (digits.isEmpty() || digits.size() > 13)
        return std::nullopt;
    for (QChar c : digits) {
        // Only ASCII digits pass, so a sign, a decimal mark or an Arabic digit refuses the factor.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // Thirteen digits fit easily in 64 bits, so this cannot overflow before the range test.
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
        // Blanks inside the code go too: "6130 1234" gives "61301234".
        if (!c.isSpace())
            code.append(c);
    }
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

std::optional<MaterialField> refusedMaterialField(const MaterialDraft& draft, bool creating)
{
    if (draft.name.trimmed().isEmpty())
        return MaterialField::name;
    if (!parsePurchaseFactor(draft.factor))
        return MaterialField::factor;
    if (!quantityOrZero(draft.minimum, draft.minimumBig))
        return MaterialField::minimum;
    // An edit ignores the opening fields, so bad text left in them does not block it.
    if (!creating)
        return std::nullopt;
    if (!quantityOrZero(draft.opening, draft.openingBig))
        return MaterialField::opening;
    if (!draft.openingPrice.trimmed().isEmpty() && !openingPrice(draft))
        return MaterialField::price;
    return std::nullopt;
}

std::optional<QJsonObject> newMaterialFields(const MaterialDraft& draft)
{
    if (refusedMaterialField(draft, true))
        return std::nullopt;
    QJsonObject fields = commonFields(draft);
    // After the check above, none can only mean that no price was typed, and it is sent as an
    // explicit null.
    const std::optional<qint64> price = openingPrice(draft);
    fields.insert("kind", toCode(draft.kind));
    fields.insert("unit", draft.unit);
    fields.insert("openingQty", *quantityOrZero(draft.opening, draft.openingBig));
    fields.insert("openingPriceMinor", price ? QJsonValue(*price) : QJsonValue(QJsonValue::Null));
    return fields;
}

std::optional<QJsonObject> changedMaterialFields(const MaterialDraft& draft)
{
    if (refusedMaterialField(draft, false))
        return std::nullopt;
    // Kind, unit and opening stock are left out, so an edit never sends them.
    return commonFields(draft);
}

} // namespace velmora
