/*
 * Reads one purchase invoice from JSON, with its material lines and its payments. PurchaseDetail
 * fills its inherited head first, then its own members, and passes each nested list to the reader
 * of its element type.
 */
#include "velmora_restaurant/stock/domain/purchase_detail.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

PurchaseDetailLine PurchaseDetailLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("purchase line")};
    PurchaseDetailLine line;
    line.material = reader.text("material", QString());
    // The fallbacks here and for "enteredUnit" repeat the member initialisers in the struct;
    // change both together, or a default-made line and one read without these fields will differ.
    line.unit = reader.text("unit", QStringLiteral("pc"));
    line.purchaseUnit = reader.text("purchaseUnit", QString());
    line.enteredQty = reader.integer("enteredQty");
    line.enteredUnit = reader.text("enteredUnit", QStringLiteral("BASE"));
    line.qtyBase = reader.integer("qtyBase");
    line.totalMinor = reader.integer("totalMinor");
    reader.checkNumber("unitPriceMinor");
    return line;
}

PurchasePayment PurchasePayment::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("purchase payment")};
    reader.checkText("id");
    PurchasePayment payment;
    payment.date = reader.text("date", QString());
    payment.amountMinor = reader.integer("amountMinor");
    payment.note = reader.optionalText("note");
    return payment;
}

PurchaseDetail PurchaseDetail::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("purchase detail")};
    PurchaseDetail detail;
    // One reader serves both the inherited members and those below, since they sit in the same
    // JSON object.
    detail.readHead(reader);
    reader.checkText("note");
    detail.supplierId = reader.optionalText("supplierId");
    detail.supplierName = reader.optionalText("supplierName");
    detail.lines = readEach(reader, "lines", &PurchaseDetailLine::fromJson);
    detail.payments = readEach(reader, "payments", &PurchasePayment::fromJson);
    return detail;
}

} // namespace velmora
