#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// A row of an import read in kilograms or litres, whose unit is fixed to grams or millilitres in
// the preview. The platform counts in base units only, so the row's quantities (minimum, opening
// stock) are turned into grams or millilitres, and the row is bought by the kilogram or litre: its
// purchase factor grows a thousand times and its price, which is the price of one purchase unit,
// stays as typed. The cost of a gram or millilitre the platform derives is then exactly a thousandth
// of the price, with no rounding of the price to a hundredth of a dinar. Whole numbers throughout.
class ImportUnitChange
{
public:
    ImportUnitChange() = delete;

    // The fields the change writes, all of which it may restore.
    static const QStringList& fields();

    // The base unit code ("g" or "ml") of a big unit as it is written in a sheet ("kg", "Kg",
    // "kilo", "L", "litre", "كغ", "لتر"...), or none.
    static std::optional<QString> baseOf(const QString& unit);

    // `row` (read in `bigUnit`, as written) with its quantities and factor in the base unit. An
    // empty factor counts as 1, and the row then gets `bigUnit` as its purchase unit when it has none.
    // A value that is not a quantity in any unit is left as typed, for the platform to refuse; one
    // too large to count in the base unit grows all the same, for the platform to refuse.
    static QJsonObject toBase(const QJsonObject& row, const QString& bigUnit);
};

} // namespace velmora
