/*
 * Reads one order line from JSON through a JsonRecordReader, which checks the type of each member
 * as it is taken.
 */
#include "velmora_restaurant/orders/domain/order_line.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

OrderLine OrderLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("order line"));
    OrderLine line;
    line.lineId = in.integer("lineId");
    line.itemId = in.requiredText("itemId");
    line.name = in.localizedText("name");
    line.sizeId = in.text("sizeId", QString());
    for (const QJsonValue& option : in.list("optionIds")) {
        const std::optional<QString> id = JsonRecordReader::textOf(option);
        // fail has to leave by an exception, because the next step dereferences id without another
        // check. One bad option therefore rejects the whole line.
        if (!id)
            in.fail("optionIds", "a list of numbers or texts");
        line.optionIds.append(*id);
    }
    line.quantity = in.count("quantity");
    line.unitPriceMinor = in.integer("unitPriceMinor");
    line.totalMinor = in.integer("totalMinor");
    // The discount is checked for its type but not stored; the prices are taken as sent and not
    // recalculated from it.
    in.checkNumber("discountPercent");
    line.note = in.optionalText("note");
    return line;
}

} // namespace velmora
