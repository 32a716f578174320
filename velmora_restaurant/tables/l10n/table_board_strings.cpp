/*
 * Holds the texts of the table board and the waiter's table order as one constant array of keys,
 * each with its Arabic, French and English wording, and hands that array to the layered table that
 * looks texts up. Words shared with other screens are taken from common constants, so a change
 * there shows here too. The marks in braces are filled in later and must be spelled alike in all
 * three languages. {t} is the table and {m} the minutes, but {n} depends on the entry: an order
 * number in "to_sent", a staff name in "origin_staff", a count with its plus sign in "tb_waiting".
 */
#include "velmora_restaurant/tables/l10n/table_board_strings.h"

#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"

namespace velmora {

namespace {

// Key -> Arabic, French, English: the ready alerts, the board, then the waiter's table order.
constexpr KeyedText kTableBoardStringsTable[] = {
    {u"to_sent",
     {u"أُرسل الطلب #{n} للمطبخ · طاولة {t}", u"Commande #{n} envoyée en cuisine · table {t}",
      u"Order #{n} sent to the kitchen · table {t}"}},
    {u"to_added",
     {u"أُضيفت الأصناف إلى حساب الطاولة {t} (#{n})", u"Plats ajoutés à l’addition de la table {t} (#{n})",
      u"Items added to table {t}’s open tab (#{n})"}},
    {u"remove", words::remove},
    {u"notify_ready",
     {u"تنبيه النادل عند جاهزية الطلب", u"Alerter le serveur quand la commande est prête",
      u"Alert the waiter when an order is ready"}},
    {u"notify_ready_hint",
     {u"نغمة وشريط «الطاولة جاهزة» لمن سجّل الطلب، أو لكل من يرى «طلبات الطاولات» إن طلبه الزبون عبر QR.",
      u"Sonnerie et bandeau « Table prête » pour celui qui a saisi la commande, ou pour toute l’équipe si le client a "
      u"commandé par QR.",
      u"A chime and a “Table ready” bar for whoever placed the order, or for everyone seeing Table orders if the "
      u"customer ordered by QR."}},
    {u"tb_title", {u"طلبات الطاولات", u"Commandes de tables", u"Table orders"}},
    {u"tb_manage", {u"إدارة الطاولات", u"Gestion des tables", u"Manage tables"}},
    {u"tb_empty", {u"فارغة", u"Libre", u"Free"}},
    {u"tb_occupied", {u"مشغولة", u"Occupée", u"Occupied"}},
    // The word of the tables page: both screens name a reserved table alike.
    {u"tb_reserved", tables_texts::reserved},
    {u"tb_bill", {u"تنتظر الحساب", u"Attend l’addition", u"Waiting for the bill"}},
    {u"tb_waiter", {u"نداء النادل", u"Appel serveur", u"Waiter called"}},
    {u"tb_handle_waiter", {u"لبّيت النداء", u"Appel traité", u"Call handled"}},
    {u"tb_handle_bill", {u"أحضرتُ الحساب", u"Addition apportée", u"Bill brought"}},
    {u"tb_ready_state", words::ready},
    {u"tb_preparing", words::preparing},
    {u"tb_new", {u"بانتظار قبول المطعم", u"En attente d’acceptation", u"Awaiting acceptance"}},
    {u"tb_accept", words::accept},
    {u"tb_reject", words::reject},
    {u"tb_since", {u"منذ {m} د", u"depuis {m} min", u"{m} min ago"}},
    {u"tb_pending_bar",
     {u"طلب جديد من الطاولة {t} ينتظر القبول", u"Nouvelle commande de la table {t} à accepter",
      u"New order from table {t} to accept"}},
    {u"tb_pending_late",
     {u"الطاولة {t} تنتظر القبول منذ {m} د", u"La table {t} attend depuis {m} min",
      u"Table {t} has been waiting {m} min"}},
    {u"tb_open", {u"افتح", u"Ouvrir", u"Open"}},
    {u"tb_act_failed",
     {u"تعذّر تنفيذ الطلب، أعد المحاولة", u"Action impossible, réessayez", u"Could not do that, try again"}},
    {u"tb_no_orders", {u"لا طلبات جارية", u"Aucune commande en cours", u"No orders in progress"}},
    // What waits on a table's card while the board is held; {n} is "+" and the count.
    {u"tb_waiting", {u"{n} بالانتظار", u"{n} en attente", u"{n} waiting"}},
    {u"tb_tap",
     {u"المس الطاولة لتسجيل طلب", u"Touchez une table pour saisir une commande", u"Tap a table to place an order"}},
    {u"tb_none",
     {u"لا طاولات بعد، تضيفها الإدارة من «إدارة الطاولات».",
      u"Aucune table : le gérant les ajoute dans « Gestion des tables ».",
      u"No tables yet; the manager adds them in “Manage tables”."}},
    {u"tb_failed", {u"تعذّر تحميل الطاولات", u"Chargement des tables impossible", u"Could not load tables"}},
    {u"tb_ready_bar", {u"الطاولة {t} جاهزة", u"Table {t} prête", u"Table {t} is ready"}},
    {u"tb_got_it", {u"استلمتُ", u"Reçu", u"Got it"}},
    {u"to_new", {u"طلب طاولة", u"Commande de table", u"Table order"}},
    {u"to_title", {u"طلب جديد لطاولة", u"Nouvelle commande de table", u"New table order"}},
    {u"to_table", {u"الطاولة", u"Table", u"Table"}},
    {u"to_table_manual", {u"أو اكتب رقم الطاولة", u"Ou saisissez le n° de table", u"Or type the table number"}},
    {u"to_open_tab", {u"عليها حساب", u"addition ouverte", u"open tab"}},
    {u"to_send", {u"إرسال للمطبخ", u"Envoyer en cuisine", u"Send to kitchen"}},
    {u"to_forbidden",
     {u"لا صلاحية لتسجيل طلب طاولة", u"Pas d’autorisation pour saisir une commande",
      u"Not allowed to place table orders"}},
    {u"to_unavailable",
     {u"صنف غير متوفر الآن، حدّث القائمة", u"Plat indisponible, actualisez", u"An item is unavailable, refresh"}},
    {u"to_failed",
     {u"تعذّر إرسال الطلب، حاول مرة أخرى", u"Envoi impossible, réessayez", u"Could not send the order, try again"}},
    {u"retry", words::retry},
    // Taking an order from the menu, worded as at the counter: search, categories, empty cart, note, ready.
    {u"all_cats", {u"الكل", u"Tout", u"All"}},
    {u"cart_empty", {u"اضغط على صنف لإضافته", u"Touchez un plat pour l’ajouter", u"Tap an item to add it"}},
    {u"note_hint", {u"ملاحظة على الطلب", u"Note sur la commande", u"Order note"}},
    {u"search_hint", {u"ابحث عن صنف", u"Rechercher un plat", u"Search items"}},
    {u"tb_mark_ready", words::ready},
    // Where an order came from and the table's label, worded as the printed tickets.
    {u"origin_customer",
     {u"طلب زبون من الطاولة {t}", u"Commande client de la table {t}", u"Customer order from table {t}"}},
    {u"origin_staff",
     {u"طلب من الطاولة {t}، سجّله: {n}", u"Commande de la table {t}, saisie par : {n}",
      u"Order from table {t}, placed by: {n}"}},
    {u"table_n", {u"طاولة {t}", u"Table {t}", u"Table {t}"}},
};

} // namespace

// Stacks two tables for one language: the board's own array first, the foundation's failure texts
// beneath it. The order of the arguments sets the layers, so the two must not change places. The
// array has static storage, so it outlives each TableBoardStrings made from it. A new failure text
// that belongs to all screens goes into the foundation's table, while wording peculiar to the
// board goes into the array above.
TableBoardStrings::TableBoardStrings(const QString& languageCode)
    : LayeredTextTable{kTableBoardStringsTable, actionFailTexts(), languageCode}
{
}

// Takes the language once, at the call. Only the language code goes into the new object, not the
// controller, so an object kept across a change of language is not told of it; call this again
// after a switch.
TableBoardStrings TableBoardStrings::of(const LocaleController* locale)
{
    return TableBoardStrings{languageOf(locale)};
}

// Static, so the texts can be walked without choosing a language or making an object. The failure
// texts of the lower layer are not part of it: code that goes through every text these screens can
// show has to take actionFailTexts() as well.
std::span<const KeyedText> TableBoardStrings::table()
{
    // The span is a view of the constant array and not a copy; it stays valid for the whole run.
    // Its length comes from the array's type, so an added entry needs no count changed.
    return kTableBoardStringsTable;
}

} // namespace velmora
