/*
 * Turns an order into the ready-to-show texts of a receipt in one language. buildReceipt walks the
 * order lines, asks the menu for size and option names, and then fills the header, totals, payment
 * and handover parts. Amounts are taken from the order as they stand; nothing is summed here, so
 * the receipt agrees with the order's own figures.
 */
#include "velmora_restaurant/orders/domain/order_receipt.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"
#include "velmora_restaurant/orders/domain/order.h"

namespace velmora::receipt {

namespace {

// The trailing blank belongs to the text: labels like this one are joined directly to the value
// that follows. Labels such as kSubtotal have none, because their value goes in a separate field.
constexpr UiText kSize{u"الحجم: ", u"Taille : ", u"Size: "};
constexpr UiText kExtras{u"الإضافات: ", u"Suppléments : ", u"Extras: "};
constexpr UiText kLineNote{u"ملاحظة: ", u"Note : ", u"Note: "};
constexpr UiText kOrderNote{u"ملاحظة الطلب: ", u"Note de la commande : ", u"Order note: "};
constexpr UiText kSubtotal{u"مجموع الأصناف", u"Sous-total", u"Items subtotal"};
constexpr UiText kDeliveryFee{u"رسوم التوصيل", u"Frais de livraison", u"Delivery fee"};
constexpr UiText kTotal{u"المجموع", u"Total", u"Total"};
constexpr UiText kDeposit{u"عربون الحجز المخصوم", u"Acompte de réservation déduit", u"Booking deposit deducted"};
constexpr UiText kCollect{u"المطلوب تحصيله من الزبون", u"À encaisser auprès du client",
                          u"To collect from the customer"};
constexpr UiText kNothing{u"لا شيء", u"Rien", u"Nothing"};
constexpr UiText kCash{u"الدفع نقداً", u"Paiement en espèces", u"Cash payment"};
constexpr UiText kWallet{u"مدفوع مسبقاً من المحفظة", u"Payé d’avance par portefeuille", u"Prepaid from wallet"};
constexpr UiText kQrCaption{u"للسائق: امسح الرمز أو اكتبه في تطبيقك",
                            u"Pour le livreur : scannez le code ou saisissez-le dans son appli",
                            u"For the driver: scan the code or type it in the driver app"};
constexpr UiText kCodeLabel{u"رمز الاستلام", u"Code de retrait", u"Pickup code"};
constexpr UiText kTableWord{u"الطاولة ", u"Table ", u"Table "};

QString typeDetail(QStringView lang, const Order& order)
{
    QString text = typeLabel(lang, order.typeCode);
    // The table is added only for a table order with a non-empty label. In English, label "5" adds
    // " — Table 5" to the type's own label.
    if (order.type == OrderType::table && order.tableLabel && !order.tableLabel->isEmpty())
        text += QStringLiteral(" — ") + kTableWord.pick(lang) + *order.tableLabel;
    return text;
}

} // namespace

ReceiptData buildReceipt(QStringView lang, const Order& order, const MenuLookup& menu, const QString& restaurantName)
{
    // Only wallet counts as prepaid; this one flag decides both the amount to collect and the
    // payment text, so the two cannot disagree.
    const bool cash = order.paymentMethod != PaymentMethod::wallet;
    ReceiptData data;
    for (const OrderLine& line : order.lines) {
        ReceiptLine row;
        row.quantity = line.quantity;
        row.name = line.name.pick(lang);
        // A size the menu cannot name, or names with an empty text, gets no detail row, so no bare
        // "Size: " appears. Options and notes follow the same rule.
        if (const auto size = menu.sizeName(line.itemId, line.sizeId, lang); size && !size->isEmpty())
            row.details.append(kSize.pick(lang) + *size);
        if (const QStringList options = menu.optionNames(line.itemId, line.optionIds, lang); !options.isEmpty())
            row.details.append(kExtras.pick(lang) + options.join(listSep(lang)));
        if (line.note && !line.note->isEmpty())
            row.details.append(kLineNote.pick(lang) + *line.note);
        row.price = money(lang, line.totalMinor);
        data.lines.append(row);
    }
    data.number = order.number;
    data.restaurantName = restaurantName;
    data.time = clock(order.placedAt);
    data.typeDetail = typeDetail(lang, order);
    if (order.note && !order.note->isEmpty())
        data.note = kOrderNote.pick(lang) + *order.note;

    // Rows appear in the order they are appended. The last member is true for the grand total
    // alone.
    data.totals.append({kSubtotal.pick(lang), money(lang, order.subtotalMinor), false});
    if (order.deliveryFeeMinor > 0)
        data.totals.append({kDeliveryFee.pick(lang), money(lang, order.deliveryFeeMinor), false});
    data.totals.append({kTotal.pick(lang), money(lang, order.totalMinor), true});
    // The credit is stored as a positive amount and negated for display: 500 is passed to money as
    // -500. It comes after the total because it lowers what is collected, not the total itself.
    if (order.depositCreditMinor > 0)
        data.totals.append({kDeposit.pick(lang), money(lang, -order.depositCreditMinor), false});

    data.collectLabel = kCollect.pick(lang);
    // payableMinor is used rather than totalMinor, as the two can differ, for example by a
    // deposit. A wallet order shows the word for nothing instead of an amount.
    data.collectValue = cash ? money(lang, order.payableMinor) : kNothing.pick(lang);
    data.paymentText = (cash ? kCash : kWallet).pick(lang);
    // The pickup code is copied only along with a QR payload, and only for a delivery. The caption
    // and code label below are set in either case, so their presence does not mean there is a
    // code.
    if (order.type == OrderType::delivery && order.handoverQr) {
        data.qrPayload = order.handoverQr;
        data.code = order.handoverCode;
    }
    data.qrCaption = kQrCaption.pick(lang);
    data.codeLabel = kCodeLabel.pick(lang);
    return data;
}

} // namespace velmora::receipt
