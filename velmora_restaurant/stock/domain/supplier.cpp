/*
 * Reads one supplier from JSON; the id is required, while a missing phone or note stays none,
 * distinct from an empty text.
 */
#include "velmora_restaurant/stock/domain/supplier.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

Supplier Supplier::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("supplier")};
    Supplier supplier;
    supplier.id = reader.requiredText("id");
    supplier.name = reader.text("name", QString());
    supplier.phone = reader.optionalText("phone");
    supplier.note = reader.optionalText("note");
    // A supplier sent without the flag counts as active.
    supplier.active = unlessExactlyFalse(reader, "active");
    return supplier;
}

} // namespace velmora
