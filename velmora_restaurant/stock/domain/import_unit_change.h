#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// A row of an import read in kilograms or litres, whose unit is fixed to grams or millilitres in
// the preview. The platform counts in base units only, so the quantities the row carries (minimum,
// opening stock, and the factor, the big units in one purchase unit) are turned into grams or
// millilitres; the price, which is the price of one purchase unit, stays as typed. Nothing the row
// does not carry is added: a factor or purchase unit the file did not give would overwrite the
// material's own. Whole numbers throughout.
class ImportUnitChange
{
public:
    ImportUnitChange() = delete;

    // The fields the change converts, all of which it may restore.
    static const QStringList& fields();

    // The base unit code ("g" or "ml") of a big unit as it is written in a sheet ("kg", "Kg",
    // "kilo", "L", "litre", "كغ", "لتر"...), or none.
    static std::optional<QString> baseOf(const QString& unit);

    // `row` (read in kg or L, as written) with the quantities and factor it has in the base unit.
    // A value that is not a quantity in any unit is left as typed, for the platform to refuse; one
    // too large to count in the base unit grows all the same, for the platform to refuse.
    static QJsonObject toBase(const QJsonObject& row);
};

} // namespace velmora
