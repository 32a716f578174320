/*
 * Supplies the kitchen's texts from a table fixed at compile time, one row per key with its
 * languages side by side. A caller builds a KitchenStrings from a language code, or through of()
 * from a LocaleController, and the inherited LayeredTextTable then works with this table, the
 * failure texts and that code. Rows that name an entry of the words namespace share their wording
 * with its other users, so a change there shows here too. Some texts carry {n} or {t}, which stay
 * as written in the table and need a value filled in before display.
 */
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"

#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

namespace {

// Key -> Arabic, French, English: the display, its tickets and stations, then the settings page.
constexpr KeyedText kKitchenStringsTable[] = {
    {u"nav_kitchen", {u"المطبخ (KDS)", u"Cuisine (KDS)", u"Kitchen (KDS)"}},
    {u"saved", {u"تم الحفظ", u"Enregistré", u"Saved"}},
    {u"notify_ready_moved",
     {u"مفتاح «تنبيه النادل عند جاهزية الطلب» انتقل إلى «الطاولات» ← «إدارة الطاولات».",
      u"Le réglage « Alerter le serveur quand la commande est prête » est passé dans « Tables » → « Gestion des tables "
      u"».",
      u"The “Alert the waiter when an order is ready” switch moved to “Tables” → “Manage tables”."}},
    {u"km_title", {u"وضع المطبخ", u"Mode cuisine", u"Kitchen mode"}},
    {u"km_kds", {u"شاشة المطبخ (KDS)", u"Écran cuisine (KDS)", u"Kitchen screen (KDS)"}},
    {u"km_kds_hint",
     {u"الطلبات تظهر على شاشة المطبخ ويضغط الطباخ «ابدأ» و«جاهز».",
      u"Les commandes s’affichent à l’écran cuisine, le cuisinier appuie « Démarrer » et « Prêt ».",
      u"Orders appear on the kitchen screen; the cook taps Start and Ready."}},
    {u"km_print", {u"طباعة فقط", u"Impression seulement", u"Print only"}},
    {u"km_print_hint",
     {u"بلا شاشة مطبخ: تُطبع تذكرة المطبخ تلقائياً عند كل طلب (بعدد النسخ المضبوط)، والطلب قيد التحضير من القبول، ويضغط "
      u"الكاشير أو النادل أو المدير «جاهز» من «الطلبات».",
      u"Sans écran cuisine : le ticket cuisine s’imprime automatiquement à chaque commande (nombre de copies réglé), "
      u"la commande est en préparation dès l’acceptation, et le caissier, le serveur ou le gérant appuie « Prêt » dans "
      u"« Commandes ».",
      u"No kitchen screen: the kitchen ticket prints automatically for every order (set number of copies), the order "
      u"is in preparation from acceptance, and the cashier, waiter or manager taps Ready in Orders."}},
    {u"km_auto_note",
     {u"الطباعة التلقائية للمطبخ مفعّلة من إعداد المطعم (طباعة فقط)",
      u"Impression cuisine automatique (réglage du restaurant : impression seulement)",
      u"Kitchen printing is automatic (restaurant set to print only)"}},
    {u"col_new", {u"جديدة", u"Nouvelles", u"New"}},
    {u"col_preparing", words::preparing},
    {u"col_done", {u"جاهزة", u"Prêtes", u"Ready"}},
    {u"badge_online", {u"Velmora", u"Velmora", u"Velmora"}},
    {u"badge_instore", {u"المحل", u"Salle", u"In-store"}},
    {u"type_delivery", words::delivery},
    {u"driver_label", {u"السائق: {n}", u"Livreur : {n}", u"Driver: {n}"}},
    {u"driver_searching", {u"بحث عن سائق", u"Recherche de livreur", u"Finding driver"}},
    {u"own_driver", {u"سائق المطعم", u"Livreur du restaurant", u"Restaurant driver"}},
    {u"start", {u"بدء التحضير", u"Démarrer", u"Start"}},
    {u"done_all", words::done},
    {u"recall", {u"استدعاء", u"Rappeler", u"Recall"}},
    {u"all_stations", {u"كل الأقسام", u"Tous les postes", u"All stations"}},
    {u"only_online", {u"الأونلاين فقط", u"En ligne seulement", u"Online only"}},
    {u"group_items", {u"تجميع الأصناف", u"Regrouper les plats", u"Group items"}},
    {u"grouped_title", {u"المطلوب تحضيره الآن", u"À préparer maintenant", u"To prepare now"}},
    {u"kitchen_empty", {u"لا طلبات في المطبخ", u"Aucune commande en cuisine", u"No orders in the kitchen"}},
    {u"busy", {u"المطبخ مزدحم", u"Cuisine très chargée", u"Kitchen is busy"}},
    {u"suggested_prep", {u"زمن التحضير المقترح {n} د", u"Délai conseillé {n} min", u"Suggested prep {n} min"}},
    {u"scheduled_at", {u"مجدول {t}", u"Prévue {t}", u"Scheduled {t}"}},
    {u"min_unit", {u"د", u"min", u"min"}},
    {u"new_ticket", {u"طلب جديد في المطبخ", u"Nouvelle commande en cuisine", u"New order in the kitchen"}},
    {u"sound_on", {u"صوت التنبيه", u"Son d’alerte", u"Alert sound"}},
    {u"stations_setup", {u"أقسام التحضير", u"Postes de préparation", u"Prep stations"}},
    {u"stations_hint",
     {u"حدّد القسم الذي تُحضَّر فيه كل وجبة", u"Choisissez le poste de chaque plat",
      u"Choose where each item is prepared"}},
    {u"set_copies", {u"عدد النسخ عند الطباعة", u"Nombre de copies", u"Copies per print"}},
    {u"set_copies_sale", {u"وصل البيع", u"Ticket de vente", u"Sale receipt"}},
    {u"set_copies_kitchen", {u"تذكرة المطبخ", u"Bon de cuisine", u"Kitchen ticket"}},
    {u"set_copies_delivery", {u"وصل التوصيل", u"Ticket de livraison", u"Delivery receipt"}},
    {u"set_footer", {u"تذييل الوصل", u"Pied de ticket", u"Receipt footer"}},
    {u"set_logo", {u"إظهار الشعار على الوصل", u"Logo sur le ticket", u"Show logo on receipt"}},
    {u"set_discount_limit",
     {u"أعلى تخفيض للكاشير بلا موافقة (%)", u"Remise max du caissier sans accord (%)",
      u"Max cashier discount without approval (%)"}},
    {u"set_discount_amount_limit",
     {u"أقصى خصم ثابت للكاشير (دج، 0 = معطّل)", u"Remise fixe max du caissier (DA, 0 = désactivée)",
      u"Max cashier fixed discount (DA, 0 = off)"}},
    {u"set_capacity",
     {u"سعة المطبخ (وجبات معاً)", u"Capacité cuisine (plats simultanés)", u"Kitchen capacity (concurrent meals)"}},
    {u"set_base", {u"زمن التحضير الأساسي (د)", u"Délai de base (min)", u"Base prep time (min)"}},
    {u"set_warn", {u"تنبيه الانتظار بعد (د)", u"Alerte après (min)", u"Warn after (min)"}},
    {u"set_late", {u"اعتبار الطلب متأخراً بعد (د)", u"En retard après (min)", u"Late after (min)"}},
    {u"set_max_online",
     {u"سقف الأونلاين المتزامن (0 = بلا سقف)", u"Plafond en ligne simultané (0 = aucun)",
      u"Concurrent online cap (0 = none)"}},
    {u"set_numbering", {u"ترقيم الطلبات", u"Numérotation des commandes", u"Order numbering"}},
    {u"set_numbering_daily", {u"يبدأ من 1 كل يوم", u"Repart à 1 chaque jour", u"Restarts at 1 every day"}},
    {u"set_numbering_cont", {u"متواصل بلا إعادة", u"Continue sans remise à zéro", u"Continuous, no reset"}},
    {u"set_group",
     {u"تجميع الأصناف المتشابهة في المطبخ", u"Regrouper les plats identiques", u"Group similar items in kitchen"}},
    {u"set_manager_only",
     {u"الإعدادات للمدير والمالك", u"Réglages réservés au responsable", u"Settings are for managers and owners"}},
    // Order types, sending and paying, as the display and its settings show them.
    {u"type_pickup", {u"استلام من المحل", u"À emporter", u"Takeaway"}},
    {u"send_kitchen", {u"أرسل للمطبخ", u"Envoyer en cuisine", u"Send to kitchen"}},
    {u"offline_banner",
     {u"لا اتصال بالخادم — تُحفظ العمليات وتُرسل لاحقاً", u"Hors ligne — les opérations sont enregistrées",
      u"Offline — operations are saved and sent later"}},
    {u"paid_full", {u"تم الدفع كاملاً", u"Entièrement payé", u"Paid in full"}},
    {u"print_receipt", {u"طباعة الوصل", u"Imprimer le ticket", u"Print receipt"}},
    {u"print_kitchen", {u"طباعة تذكرة المطبخ", u"Imprimer le bon cuisine", u"Print kitchen ticket"}},
    {u"save", words::save},
    {u"loading", words::loading},
    {u"addition", {u"إضافة", u"Ajout", u"Addition"}},
    {u"set_title", {u"إعدادات نقطة البيع والمطبخ", u"Réglages caisse et cuisine", u"POS & kitchen settings"}},
    // Where an order came from, its rush mark, the table's label and the stations, worded as the printed
    // kitchen ticket.
    {u"origin_customer",
     {u"طلب زبون من الطاولة {t}", u"Commande client de la table {t}", u"Customer order from table {t}"}},
    {u"origin_staff",
     {u"طلب من الطاولة {t}، سجّله: {n}", u"Commande de la table {t}, saisie par : {n}",
      u"Order from table {t}, placed by: {n}"}},
    {u"rush", {u"عاجل", u"Urgent", u"Rush"}},
    {u"table_n", {u"طاولة {t}", u"Table {t}", u"Table {t}"}},
    {u"station_HOT", {u"المطبخ الساخن", u"Cuisine chaude", u"Hot kitchen"}},
    {u"station_COLD", {u"البارد والسلطات", u"Froid et salades", u"Cold & salads"}},
    {u"station_DRINKS", {u"المشروبات", u"Boissons", u"Drinks"}},
    {u"station_DESSERT", {u"الحلويات", u"Desserts", u"Desserts"}},
    {u"station_NONE", {u"بلا تحضير", u"Sans préparation", u"No prep"}},
};

} // namespace

// Does no lookup itself: it hands the base the kitchen rows, then the failure rows as the layer
// beneath, then the language code, which is passed on unchecked. Swapping the two tables would put
// the failure texts on top. The kitchen table has static storage, so it outlives every
// KitchenStrings and a reference to it cannot dangle. A placeholder must stand in all three texts
// of a row: origin_staff has {t} and {n} in each, and a translation without {n} would drop the
// name in that language alone. With Ali for {n}, driver_label reads "Driver: Ali" in English.
KitchenStrings::KitchenStrings(const QString& languageCode)
    : LayeredTextTable{kKitchenStringsTable, actionFailTexts(), languageCode}
{
}

// Turns the controller into a language code once and builds the texts for that code. The
// controller itself is not handed on, so the result does not follow a later change of language: a
// caller that shows texts across such a change has to call this again. A null controller is
// allowed, and the pointer is used only during the call, so the returned object places no demand
// on the controller's lifetime.
KitchenStrings KitchenStrings::of(const LocaleController* locale)
{
    return KitchenStrings{languageOf(locale)};
}

// Gives a view of the rows, not a copy, and needs no KitchenStrings object or language. The view
// stays valid for the whole run because the array is never destroyed before the program ends. Rows
// taken from the words namespace, such as col_preparing and save, are part of it; the failure
// texts given to the base as the second layer are not, so a walk over this span covers the
// kitchen's own table only. A row added to the array appears here by itself, as the span takes its
// length from the array.
std::span<const KeyedText> KitchenStrings::table()
{
    return kKitchenStringsTable;
}

} // namespace velmora
