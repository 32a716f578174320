#pragma once

#include "velmora_restaurant/stock/domain/stock_lines.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace velmora {

// The largest amount paid now that an invoice accepts: 1 000 000 000 DA.
inline constexpr qint64 kMaxPaidMinor = 100000000000;

// One invoice line as typed: the chosen material, whether the quantity counts base units (g, ml,
// pc) rather than purchase units, and the quantity and unit price texts.
struct PurchaseDraftLine
{
    std::optional<QString> materialId;
    bool baseUnit{false};
    QString qty;
    QString price;

    bool operator==(const PurchaseDraftLine&) const = default;
};

// A purchase invoice as typed in its dialog.
struct PurchaseDraft
{
    std::optional<QString> supplierId;
    QString date;
    QString invoiceNo;
    QString paid;
    QString dueDate;
    QList<PurchaseDraftLine> lines{PurchaseDraftLine{}};

    bool operator==(const PurchaseDraft&) const = default;
};

// What a checked invoice sends.
struct PurchaseRequest
{
    QString date;
    std::optional<QString> dueDate;
    std::optional<QString> invoiceNo;
    QList<PurchaseLine> lines;
    std::optional<qint64> paidMinor;
    std::optional<QString> supplierId;

    bool operator==(const PurchaseRequest&) const = default;
};

// The field of an invoice that a check refused.
enum class PurchaseField {
    material,
    qty,
    price,
    date,
    supplier,
    paid,
    due,
};

// Why an invoice is not sent: the stock text key of the check that failed ("invalid_input",
// "debt_need_supplier") and the field to look at, with its line for a line's field.
struct PurchaseRefusal
{
    QString key;
    PurchaseField field{PurchaseField::date};
    int line{-1};

    bool operator==(const PurchaseRefusal&) const = default;
};

// The refusal of the first check that failed, or the request to send.
using PurchaseCheck = std::variant<PurchaseRefusal, PurchaseRequest>;

// A quantity typed as a whole number from 0 up to the fields' ceiling; none for anything else.
std::optional<qint64> wholeQty(const QString& text);
// Quantity times unit price in minor units; none while either does not read.
std::optional<qint64> lineTotal(const PurchaseDraftLine& line);
// The sum of the lines' totals, a line without one counting 0; none when the sum does not fit.
std::optional<qint64> draftTotal(const PurchaseDraft& draft);
// The checks of Save in their order, on what was typed.
PurchaseCheck checkPurchase(const PurchaseDraft& draft);

// A code read for `materialId`: the first line without a material takes it, else a new line is
// appended; a line that has it already leaves the lines as they are.
void placeScanned(QList<PurchaseDraftLine>& lines, const QString& materialId);

// The cost of one base unit of a line in millionths of a minor unit, rounded to the nearest; 0 for
// no quantity. Kept inside 64 bits whatever the platform sends.
qint64 lineUnitCostMicro(qint64 totalMinor, qint64 qtyBase);

} // namespace velmora
