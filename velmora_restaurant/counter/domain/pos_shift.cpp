/*
 * Reads a cash shift from its JSON record: the checks run first, then the fields are copied into a
 * new PosShift, with the three payment totals taken from the nested sales object.
 */
#include "velmora_restaurant/counter/domain/pos_shift.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

PosShift PosShift::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("cash shift"));
    // The name is not kept in the shift; this call can only make the read fail.
    in.checkText("cashierName");
    const JsonRecordReader sales(in.object("salesByMethod"), QStringLiteral("cash shift"));
    PosShift shift;
    shift.id = in.looseText("id");
    shift.expectedMinor = in.looseInteger("expectedMinor");
    shift.salesCashMinor = sales.looseInteger("CASH");
    shift.salesCardMinor = sales.looseInteger("CARD");
    shift.salesTransferMinor = sales.looseInteger("TRANSFER");
    shift.openTabs = in.looseInteger("openTabs");
    return shift;
}

} // namespace velmora
