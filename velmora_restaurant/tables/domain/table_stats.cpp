/*
 * Reads one table's QR figures from JSON.
 */
#include "velmora_restaurant/tables/domain/table_stats.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

TableStats TableStats::fromJson(const QJsonObject& json)
{
    const JsonRecordReader read(json, QStringLiteral("table stats"));
    // The values fill the fields by position; as all are qint64, a swapped pair would still
    // compile.
    return {read.requiredInteger("ordersToday"), read.requiredInteger("signups"),
            read.requiredInteger("averageInvoiceMinor")};
}

} // namespace velmora
