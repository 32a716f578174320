/*
 * Reads one dine-in table from JSON, insisting on its id, label, seats and QR URL.
 */
#include "velmora_restaurant/tables/domain/dine_table.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <climits>

namespace velmora {

DineTable DineTable::fromJson(const QJsonObject& json)
{
    const JsonRecordReader read(json, QStringLiteral("dine-in table"));
    DineTable table;
    table.id = read.requiredText("id");
    table.label = read.requiredText("label");
    // Clamped before narrowing: 3000000000 becomes 2147483647 instead of wrapping to a negative
    // number.
    table.seats = int(qBound(qint64(INT_MIN), read.requiredInteger("seats"), qint64(INT_MAX)));
    table.section = read.optionalText("section");
    table.status = tableStatusFromJson(read.value("status"));
    // Anything but a JSON true, such as the text "true", counts as no request and does not fail
    // the record.
    table.waiterRequested = read.value("waiterRequested").isBool() && read.value("waiterRequested").toBool();
    table.sessionTotalMinor = read.integer("sessionTotalMinor");
    read.checkNumber("sessionOrders");
    table.pendingOrders = read.count("pendingOrders");
    table.sessionMinutes = read.optionalCount("sessionMinutes");
    // Without the member the table has no reservation time; a time that is present but cannot be
    // read fails the record.
    if (read.has("reservedAt")) {
        const std::optional<QDateTime> at = read.checkedTime("reservedAt");
        if (!at)
            read.fail("reservedAt", "an ISO-8601 time");
        table.reservedAt = at->toLocalTime();
    }
    table.reservedParty = read.optionalCount("reservedParty");
    table.qrUrl = read.requiredText("qrUrl");
    return table;
}

} // namespace velmora
