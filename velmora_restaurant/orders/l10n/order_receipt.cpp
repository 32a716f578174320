/*
 * Turns an order into the plain data of a receipt, with its words already picked for one language
 * and its amounts already formatted. One row is built for each order line, then come the header,
 * the totals, the amount to collect and the hand-over block. Absent or empty parts, such as a
 * note, are left out here, so the layout step needs neither the order nor the menu.
 */
#include "velmora_restaurant/orders/l10n/order_receipt.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/l10n/receipt_texts.h"

namespace velmora::receipt {

namespace {

QString typeDetail(QStringView lang, const Order& order)
{
    QString text = typeLabel(lang, order.typeCode);
    // A missing or empty table label leaves the type name alone, so no dash is printed with
    // nothing after it.
    if (order.type == OrderType::table && order.tableLabel && !order.tableLabel->isEmpty())
        text += QStringLiteral(" — ") + words::tablePrefix.pick(lang) + *order.tableLabel;
    return text;
}

} // namespace

ReceiptData buildReceipt(QStringView lang, const Order& order, const MenuLookup& menu, const QString& restaurantName)
{
    // Whatever is not the wallet counts as cash, so a payment method added later would print an
    // amount to collect.
    const bool cash = order.paymentMethod != PaymentMethod::wallet;
    ReceiptData data;
    for (const OrderLine& line : order.lines) {
        ReceiptLine row;
        row.quantity = line.quantity;
        row.name = line.name.pick(lang);
        // Tests for both no name and an empty one; otherwise the row would show a bare "Size: ".
        if (const auto size = menu.sizeName(line.itemId, line.sizeId, lang); size && !size->isEmpty())
            row.details.append(receipt_texts::kSize.pick(lang) + *size);
        if (const QStringList options = menu.optionNames(line.itemId, line.optionIds, lang); !options.isEmpty())
            row.details.append(receipt_texts::kExtras.pick(lang) + options.join(listSep(lang)));
        if (line.note && !line.note->isEmpty())
            row.details.append(receipt_texts::kLineNote.pick(lang) + *line.note);
        row.price = money(lang, line.totalMinor);
        data.lines.append(row);
    }
    data.number = order.number;
    data.restaurantName = restaurantName;
    data.time = clock(order.placedAt);
    data.typeDetail = typeDetail(lang, order);
    if (order.note && !order.note->isEmpty())
        data.note = receipt_texts::kOrderNote.pick(lang) + *order.note;

    // The amounts come from the order as they stand and are not added up here. The flag is true
    // for the total alone.
    data.totals.append({receipt_texts::kSubtotal.pick(lang), money(lang, order.subtotalMinor), false});
    if (order.deliveryFeeMinor > 0)
        data.totals.append({receipt_texts::kDeliveryFee.pick(lang), money(lang, order.deliveryFeeMinor), false});
    data.totals.append({words::total.pick(lang), money(lang, order.totalMinor), true});
    // The order holds the credit as a positive number: 500 is formatted as -500, below a total
    // that it does not change.
    if (order.depositCreditMinor > 0)
        data.totals.append({receipt_texts::kDeposit.pick(lang), money(lang, -order.depositCreditMinor), false});

    data.collectLabel = receipt_texts::kCollect.pick(lang);
    // The wallet decides, not the amount: a wallet order reads "Nothing" whatever payableMinor
    // holds.
    data.collectValue = cash ? money(lang, order.payableMinor) : receipt_texts::kNothing.pick(lang);
    data.paymentText = (cash ? receipt_texts::kCash : receipt_texts::kWallet).pick(lang);
    // The code travels with the QR payload, so an order that has a code but no payload gets
    // neither.
    if (order.type == OrderType::delivery && order.handoverQr) {
        data.qrPayload = order.handoverQr;
        data.code = order.handoverCode;
    }
    data.qrCaption = receipt_texts::kQrCaption.pick(lang);
    data.codeLabel = receipt_texts::kCodeLabel.pick(lang);
    return data;
}

} // namespace velmora::receipt
