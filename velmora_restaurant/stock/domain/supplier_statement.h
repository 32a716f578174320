#pragma once

#include "velmora_restaurant/stock/domain/invoice_head.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One movement of a supplier's account: an invoice (debit) or a payment (credit).
struct StatementLine
{
    // For an invoice, the purchase's id.
    std::optional<QString> id;
    // "PURCHASE" or "PAYMENT" (other codes are kept as sent).
    QString type{QStringLiteral("PURCHASE")};
    QString date;
    qint64 debitMinor{0};
    qint64 creditMinor{0};
    // The balance after this line.
    qint64 balanceMinor{0};
    std::optional<QString> invoiceNo;
    std::optional<QString> note;

    static StatementLine fromJson(const QJsonObject& json);

    bool operator==(const StatementLine&) const = default;
};

// A purchase not fully paid.
struct OpenInvoice : InvoiceHead
{
    bool overdue{false};

    static OpenInvoice fromJson(const QJsonObject& json);

    bool operator==(const OpenInvoice&) const = default;
};

// One supplier's account: what is owed now, its movements and its open invoices.
struct SupplierStatement
{
    qint64 balanceMinor{0};
    qint64 overdueMinor{0};
    QList<StatementLine> lines;
    QList<OpenInvoice> open;

    // "supplier" must be an object or null, its "name" a text or null; neither is kept.
    static SupplierStatement fromJson(const QJsonObject& json);

    bool operator==(const SupplierStatement&) const = default;
};

} // namespace velmora
