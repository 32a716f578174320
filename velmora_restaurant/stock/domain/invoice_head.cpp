/*
 * Fills the shared invoice members in place from a reader the caller has already set on the
 * invoice, so a larger record can use that same reader.
 */
#include "velmora_restaurant/stock/domain/invoice_head.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

void InvoiceHead::readHead(const JsonRecordReader& reader)
{
    id = reader.requiredText("id");
    date = reader.text("date", QString());
    totalMinor = reader.integer("totalMinor");
    paidMinor = reader.integer("paidMinor");
    remainingMinor = reader.integer("remainingMinor");
    invoiceNo = reader.optionalText("invoiceNo");
    dueDate = reader.optionalText("dueDate");
}

} // namespace velmora
