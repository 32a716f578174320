#pragma once

#include "velmora_restaurant/stock/domain/invoice_head.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One material line of a purchase invoice.
struct PurchaseDetailLine
{
    // The material's name.
    QString material;
    QString unit{QStringLiteral("pc")};
    QString purchaseUnit;
    // The quantity as typed, in the entered unit: "BASE" or "PURCHASE".
    qint64 enteredQty{0};
    QString enteredUnit{QStringLiteral("BASE")};
    qint64 qtyBase{0};
    qint64 totalMinor{0};

    // "unitPriceMinor" must be a number or null; it is not kept.
    static PurchaseDetailLine fromJson(const QJsonObject& json);

    bool operator==(const PurchaseDetailLine&) const = default;
};

// One payment applied to a purchase invoice.
struct PurchasePayment
{
    QString date;
    qint64 amountMinor{0};
    std::optional<QString> note;

    static PurchasePayment fromJson(const QJsonObject& json);

    bool operator==(const PurchasePayment&) const = default;
};

// One purchase invoice with its lines and payments.
struct PurchaseDetail : InvoiceHead
{
    std::optional<QString> supplierId;
    std::optional<QString> supplierName;
    QList<PurchaseDetailLine> lines;
    QList<PurchasePayment> payments;

    static PurchaseDetail fromJson(const QJsonObject& json);

    bool operator==(const PurchaseDetail&) const = default;
};

} // namespace velmora
