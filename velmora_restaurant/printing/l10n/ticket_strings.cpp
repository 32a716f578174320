/*
 * Holds the fixed wording of printed tickets, receipts and Z reports in three languages and binds
 * it to one language code. The rows sit in a constexpr array, which each instance hands to its
 * LayeredTextTable base together with the code. The print service makes a fresh instance for every
 * document it builds, so a change of interface language shows on the next document. Rows built
 * from shared words, such as r_discount and r_type_delivery, follow any edit of those words. A
 * placeholder must stand in all three texts of its row: origin_staff carries both {t} and {n} in
 * each language.
 */
#include "velmora_restaurant/printing/l10n/ticket_strings.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

namespace {

// Key -> Arabic, French, English.
constexpr KeyedText kTicketStringsTable[] = {
    {u"table_n", {u"طاولة {t}", u"Table {t}", u"Table {t}"}},
    {u"rush", {u"عاجل", u"Urgent", u"Rush"}},
    {u"expected_cash", {u"المتوقع في الصندوق", u"Attendu en caisse", u"Expected in drawer"}},
    {u"difference", {u"الفرق", u"Écart", u"Difference"}},
    {u"cash_in", {u"إدخال نقد", u"Entrée d’espèces", u"Cash in"}},
    {u"cash_out", {u"إخراج نقد", u"Sortie d’espèces", u"Cash out"}},
    {u"method_cash", {u"نقداً", u"Espèces", u"Cash"}},
    {u"method_card", {u"بطاقة (تسجيل)", u"Carte (enregistré)", u"Card (record)"}},
    {u"method_transfer", {u"تحويل (تسجيل)", u"Virement (enregistré)", u"Transfer (record)"}},
    {u"origin_customer",
     {u"طلب زبون من الطاولة {t}", u"Commande client de la table {t}", u"Customer order from table {t}"}},
    {u"origin_staff",
     {u"طلب من الطاولة {t}، سجّله: {n}", u"Commande de la table {t}, saisie par : {n}",
      u"Order from table {t}, placed by: {n}"}},
    {u"station_HOT", {u"المطبخ الساخن", u"Cuisine chaude", u"Hot kitchen"}},
    {u"station_COLD", {u"البارد والسلطات", u"Froid et salades", u"Cold & salads"}},
    {u"station_DRINKS", {u"المشروبات", u"Boissons", u"Drinks"}},
    {u"station_DESSERT", {u"الحلويات", u"Desserts", u"Desserts"}},
    {u"station_NONE", {u"بلا تحضير", u"Sans préparation", u"No prep"}},
    // Printed on receipts in the printing table's own word, not the screens' shared "Total".
    {u"r_total", {u"الإجمالي", u"Total", u"Total"}},
    {u"r_discount", words::discount},
    {u"r_change", {u"الباقي", u"Rendu", u"Change"}},
    {u"r_due", {u"المتبقي", u"Reste", u"Due"}},
    {u"r_cashier", {u"الكاشير", u"Caissier", u"Cashier"}},
    {u"r_thanks", {u"شكراً لزيارتكم", u"Merci de votre visite", u"Thank you"}},
    {u"r_delivery_fee", {u"رسوم التوصيل", u"Frais de livraison", u"Delivery fee"}},
    {u"r_customer", {u"الزبون", u"Client", u"Customer"}},
    {u"r_phone", {u"الهاتف", u"Téléphone", u"Phone"}},
    {u"r_address", {u"العنوان", u"Adresse", u"Address"}},
    {u"r_collect", {u"الزبون يدفع عند التسليم", u"À encaisser à la livraison", u"Collect on delivery"}},
    {u"r_nothing_collect", {u"لا شيء للتحصيل (مدفوع)", u"Rien à encaisser (payé)", u"Nothing to collect (paid)"}},
    {u"r_qr_caption",
     {u"السائق يمسح هذا الرمز عند الاستلام", u"Le livreur scanne ce code au retrait",
      u"Driver scans this code at pickup"}},
    {u"r_code", {u"رمز التسليم", u"Code de remise", u"Handover code"}},
    {u"r_by_number",
     {u"سلّم الطلب للسائق عندما يذكر الرقم", u"Remettez au livreur quand il cite le numéro",
      u"Hand over when the driver says the number"}},
    {u"r_reprint", {u"نسخة معادة", u"Duplicata", u"Reprint"}},
    {u"r_kitchen", {u"تذكرة المطبخ", u"Bon de cuisine", u"Kitchen ticket"}},
    {u"r_addition", {u"إضافة", u"Ajout", u"Addition"}},
    {u"r_type_table", {u"في المحل — طاولة {t}", u"Sur place — table {t}", u"Dine-in — table {t}"}},
    {u"r_type_pickup", {u"استلام من المحل", u"À emporter", u"Takeaway"}},
    {u"r_type_delivery", words::delivery},
    {u"r_online", {u"طلب أونلاين", u"Commande en ligne", u"Online order"}},
    {u"z_title", {u"تقرير Z — نهاية اليوم", u"Rapport Z — fin de journée", u"Z report — end of day"}},
    {u"z_orders", {u"عدد الطلبات", u"Commandes", u"Orders"}},
    {u"z_gross", {u"المبيعات قبل التخفيض", u"Ventes brutes", u"Gross sales"}},
    {u"z_discounts", {u"التخفيضات", u"Remises", u"Discounts"}},
    {u"z_net", {u"صافي المبيعات", u"Ventes nettes", u"Net sales"}},
    {u"z_cancelled", {u"طلبات ملغاة", u"Commandes annulées", u"Cancelled orders"}},
    {u"z_voided", {u"أصناف ملغاة", u"Plats annulés", u"Voided items"}},
    {u"z_refunds", {u"المرتجعات", u"Remboursements", u"Refunds"}},
    {u"z_cash", {u"الصندوق النقدي", u"Caisse espèces", u"Cash drawer"}},
    {u"z_opening", {u"الافتتاحي", u"Fond", u"Opening"}},
    {u"z_counted", {u"المعدود", u"Compté", u"Counted"}},
    {u"z_online", {u"الأونلاين (للعلم)", u"En ligne (info)", u"Online (info)"}},
    {u"receiptRewards", {u"مدفوع بالمكافآت", u"Payé en récompenses", u"Paid with rewards"}},
};

} // namespace

// The base gets the static table, an empty second argument and its own copy of the code.
// toString() makes that copy because a QStringView owns nothing: the print service passes the
// temporary QString returned by its language source, and that string is gone once the declaration
// of the texts has finished.
TicketStrings::TicketStrings(QStringView languageCode)
    : LayeredTextTable{kTicketStringsTable, {}, languageCode.toString()}
{
}

// Takes the language once, at the call, and returns the texts by value. The instance is built from
// the code and not from the controller, so it holds no pointer to the locale.
TicketStrings TicketStrings::of(const LocaleController* locale)
{
    // languageOf gets the pointer as it came, null included; the choice of a language for a
    // missing controller is made there and not here.
    return TicketStrings{languageOf(locale)};
}

// Gives the rows without choosing a language, so no instance is needed, for example to go through
// every key and its three texts.
std::span<const KeyedText> TicketStrings::table()
{
    // The span copies nothing. It points into the static array, so it stays valid for the whole
    // run and the rows cannot be changed through it.
    return kTicketStringsTable;
}

} // namespace velmora
