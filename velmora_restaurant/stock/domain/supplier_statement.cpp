/*
 * Reads a supplier's account from JSON: the totals, the movements and the open invoices. Balances
 * are taken as sent, both the overall one and the one after each line, so nothing here adds up
 * debits and credits. Some members are checked for their type and then dropped.
 */
#include "velmora_restaurant/stock/domain/supplier_statement.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

StatementLine StatementLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("statement line")};
    StatementLine line;
    line.id = reader.optionalText("id");
    line.type = reader.text("type", QStringLiteral("PURCHASE"));
    line.date = reader.text("date", QString());
    line.debitMinor = reader.integer("debitMinor");
    line.creditMinor = reader.integer("creditMinor");
    line.balanceMinor = reader.integer("balanceMinor");
    line.invoiceNo = reader.optionalText("invoiceNo");
    line.note = reader.optionalText("note");
    // The due date is not stored; the call just makes a wrongly typed one a fault.
    reader.checkText("dueDate");
    return line;
}

OpenInvoice OpenInvoice::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("open invoice")};
    OpenInvoice invoice;
    // Fills the members inherited from InvoiceHead; overdue is OpenInvoice's own and is read
    // separately.
    invoice.readHead(reader);
    // A missing or wrongly typed flag reads as not overdue.
    invoice.overdue = exactlyTrue(reader, "overdue");
    return invoice;
}

SupplierStatement SupplierStatement::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("supplier statement")};
    // The reader is a temporary because nothing from the supplier object is kept, and a missing
    // supplier passes as an empty object.
    JsonRecordReader{nestedObject(reader, "supplier"), QStringLiteral("statement supplier")}.checkText("name");
    SupplierStatement statement;
    statement.balanceMinor = reader.integer("balanceMinor");
    statement.overdueMinor = reader.integer("overdueMinor");
    statement.lines = readEach(reader, "lines", &StatementLine::fromJson);
    statement.open = readEach(reader, "open", &OpenInvoice::fromJson);
    return statement;
}

} // namespace velmora
