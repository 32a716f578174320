#include "velmora_restaurant/stock/domain/import_unit_change.h"

#include "velmora_restaurant/stock/domain/inventory_import.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"

#include <QHash>
#include <QRegularExpression>

namespace velmora {

namespace import_unit_change {

// Big units as people write them in the three languages.
const QList<std::pair<QString, QStringList>> kBigUnitWords{
    {"g",
     {"kg", "kgs", "kilo", "kilos", "kilogramme", "kilogrammes", "kilogram", "kilograms", "كغ", "كلغ", "كغم", "كيلو",
      "كيلوغرام", "كيلوجرام"}},
    {"ml", {"l", "lt", "ltr", "litre", "litres", "liter", "liters", "ل", "لتر", "ليتر"}},
};

const QHash<QString, QString>& bigUnits()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> words;
        for (const auto& [base, spellings] : kBigUnitWords) {
            for (const QString& spelling : spellings)
                words.insert(InventoryImport::norm(spelling), base);
        }
        return words;
    }();
    return map;
}

// A quantity typed in the big unit, in the base unit; as typed when it is no quantity at all.
QString inBase(const QString& typed)
{
    if (const std::optional<qint64> quantity = parseQty(typed, true))
        return QString::number(*quantity);
    // Too many to count: a thousand times as many all the same, and the platform says it is too many.
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (digits.match(typed.trimmed()).hasMatch())
        return typed.trimmed() + QStringLiteral("000");
    return typed;
}

} // namespace import_unit_change

const QStringList& ImportUnitChange::fields()
{
    static const QStringList all{"minQty", "openingQty", "purchaseFactor"};
    return all;
}

std::optional<QString> ImportUnitChange::baseOf(const QString& unit)
{
    const QString base = import_unit_change::bigUnits().value(InventoryImport::norm(unit));
    return base.isEmpty() ? std::nullopt : std::optional(base);
}

QJsonObject ImportUnitChange::toBase(const QJsonObject& row)
{
    using import_unit_change::inBase;
    QJsonObject converted = row;
    // The factor is a quantity too: the big units in one purchase unit. None given, none is sent,
    // and the platform keeps the material's own.
    for (const QString& field : fields()) {
        const QString typed = row.value(field).toString();
        if (!typed.isEmpty())
            converted.insert(field, inBase(typed));
    }
    return converted;
}

} // namespace velmora
