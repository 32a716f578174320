/*
 * Turns an invoice as typed into a request to send, or into the first refusal with the field to
 * look at. Quantities and prices stay texts in the draft and are parsed anew by each function that
 * needs them. checkPurchase goes through the lines, the date, the total, the amount paid and the
 * due date in that order, because the later checks rely on the total and on whether a debt
 * remains.
 */
#include "velmora_restaurant/stock/domain/purchase_draft.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"

#include <limits>

namespace velmora {

std::optional<qint64> wholeQty(const QString& text)
{
    // Whole units only: "2,5" of a crate is not a quantity of crates.
    return parseQty(text.trimmed(), false);
}

std::optional<qint64> lineTotal(const PurchaseDraftLine& line)
{
    const std::optional<qint64> qty = wholeQty(line.qty);
    const std::optional<qint64> price = parseDinarToMinor(line.price);
    if (!qty || !price)
        return std::nullopt;
    // Both are bounded (10^9 units, 10^8 minor units): the product fits.
    return *qty * *price;
}

std::optional<qint64> draftTotal(const PurchaseDraft& draft)
{
    qint64 total = 0;
    for (const PurchaseDraftLine& line : draft.lines) {
        // A line still being typed counts 0, so a running total can be shown. At the bounds given
        // in lineTotal a line reaches 10^17, so it takes 93 such lines to overflow.
        if (__builtin_add_overflow(total, lineTotal(line).value_or(0), &total))
            return std::nullopt;
    }
    return total;
}

PurchaseCheck checkPurchase(const PurchaseDraft& draft)
{
    const auto invalid = [](PurchaseField field, int line = -1) {
        return PurchaseRefusal{QStringLiteral("invalid_input"), field, line};
    };
    PurchaseRequest request;
    for (int index = 0; index < draft.lines.size(); ++index) {
        const PurchaseDraftLine& line = draft.lines.at(index);
        const std::optional<qint64> qty = wholeQty(line.qty);
        const std::optional<qint64> price = parseDinarToMinor(line.price);
        // The texts are parsed above, but refusals follow the order material, quantity, price
        // within a line, and an earlier line comes before a later one.
        if (!line.materialId)
            return invalid(PurchaseField::material, index);
        if (!qty || *qty < 1)
            return invalid(PurchaseField::qty, index);
        if (!price)
            return invalid(PurchaseField::price, index);
        request.lines.append(PurchaseLine{*line.materialId, *qty,
                                          line.baseUnit ? QStringLiteral("BASE") : QStringLiteral("PURCHASE"), *price});
    }
    // Days are typed as the platform takes them; only their form is checked.
    const std::optional<QString> day = isoDayFromInput(draft.date);
    if (!day)
        return invalid(PurchaseField::date);
    request.date = *day;
    // A sum too large to hold is no total at all: nothing can be checked against it.
    const std::optional<qint64> total = draftTotal(draft);
    if (!total)
        return invalid(PurchaseField::price, int(draft.lines.size()) - 1);
    const QString paidText = draft.paid.trimmed();
    bool debt = false;
    // An empty text leaves paidMinor as none and `debt` false, which is not the same as typing 0:
    // that records the whole total as owed.
    if (!paidText.isEmpty()) {
        const std::optional<qint64> paid = parseDinarToMinor(paidText, kMaxPaidMinor);
        if (!paid || *paid > *total)
            return invalid(PurchaseField::paid);
        // With a total of 5000, paying 3000 leaves 2000 owed, and a debt needs a supplier to be
        // owed to.
        if (*paid < *total && !draft.supplierId)
            return PurchaseRefusal{QStringLiteral("debt_need_supplier"), PurchaseField::supplier};
        debt = *paid < *total;
        request.paidMinor = paid;
    }
    // A due date typed on an invoice without debt is neither checked nor sent.
    if (debt && !draft.dueDate.trimmed().isEmpty()) {
        request.dueDate = isoDayFromInput(draft.dueDate);
        if (!request.dueDate)
            return invalid(PurchaseField::due);
    }
    const QString invoice = draft.invoiceNo.trimmed();
    if (!invoice.isEmpty())
        request.invoiceNo = invoice;
    request.supplierId = draft.supplierId;
    return request;
}

void placeScanned(QList<PurchaseDraftLine>& lines, const QString& materialId)
{
    // All lines are searched before any is filled; otherwise an empty line ahead of the matching
    // one would take the material a second time.
    for (const PurchaseDraftLine& line : lines) {
        if (line.materialId == materialId)
            return;
    }
    for (PurchaseDraftLine& line : lines) {
        if (!line.materialId) {
            line.materialId = materialId;
            return;
        }
    }
    PurchaseDraftLine added;
    added.materialId = materialId;
    lines.append(added);
}

qint64 lineUnitCostMicro(qint64 totalMinor, qint64 qtyBase)
{
    if (qtyBase <= 0)
        return 0;
    // 128 bits: a total of the platform's times a million does not fit in 64.
    const __int128 cost = (__int128(totalMinor) * 1000000 + qtyBase / 2) / qtyBase;
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    // Clamped before narrowing, as the 128-bit result may exceed 64 bits. An ordinary case: a
    // total of 2 over 3 units gives (2000000 + 1) / 3 = 666667.
    return cost > most ? most : cost < least ? least : qint64(cost);
}

} // namespace velmora
