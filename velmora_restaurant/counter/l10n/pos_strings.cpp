/*
 * Looks up the counter's interface texts by key, picks the language and fills in named
 * placeholders. The table is constant and shared; a PosStrings object brings only its language
 * code to a lookup. The path is find, then column, and only then are the {name} placeholders
 * replaced. The call operator is the forgiving way: it shows an unknown key as it is and isolates
 * bare numbers for Arabic text. plain is the strict way: it throws for an unknown key and inserts
 * values unchanged. contains and keys look at the table alone, whatever the language.
 */
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"

#include <stdexcept>

namespace velmora {

namespace {

// Key -> Arabic, French, English, in the order of the counter's areas.
constexpr KeyedText kTable[] = {
    {u"nav_pos", {u"نقطة البيع (الكاشير)", u"Caisse (POS)", u"Point of sale"}},
    {u"nav_kitchen", {u"المطبخ (KDS)", u"Cuisine (KDS)", u"Kitchen (KDS)"}},
    {u"search_hint", {u"ابحث عن صنف", u"Rechercher un plat", u"Search items"}},
    {u"all_cats", {u"الكل", u"Tout", u"All"}},
    {u"cart_title", {u"الطلب الحالي", u"Commande en cours", u"Current order"}},
    {u"cart_empty", {u"اضغط على صنف لإضافته", u"Touchez un plat pour l’ajouter", u"Tap an item to add it"}},
    {u"type_table", {u"في المحل · طاولة", u"Sur place · table", u"Dine-in · table"}},
    {u"type_pickup", {u"استلام من المحل", u"À emporter", u"Takeaway"}},
    {u"table_hint", {u"رقم الطاولة", u"Numéro de table", u"Table number"}},
    {u"guest_hint", {u"اسم للمناداة (اختياري)", u"Nom à appeler (facultatif)", u"Name for call-out (optional)"}},
    {u"note_hint", {u"ملاحظة على الطلب", u"Note sur la commande", u"Order note"}},
    {u"line_note_hint",
     {u"ملاحظة على الصنف (بدون بصل...)", u"Note sur le plat (sans oignon…)", u"Item note (no onions…)"}},
    {u"send_kitchen", {u"أرسل للمطبخ", u"Envoyer en cuisine", u"Send to kitchen"}},
    {u"send_add", {u"أرسل الإضافة للمطبخ", u"Envoyer l’ajout en cuisine", u"Send addition to kitchen"}},
    {u"pay_now", {u"أرسل وادفع", u"Envoyer et encaisser", u"Send & pay"}},
    {u"pay", {u"الدفع", u"Encaisser", u"Pay"}},
    {u"hold", {u"تعليق", u"Suspendre", u"Hold"}},
    {u"holds", {u"المعلّقة", u"En attente", u"On hold"}},
    {u"hold_label", {u"اسم التعليق (مثل: زبون النافذة)", u"Nom (ex. client fenêtre)", u"Label (e.g. window customer)"}},
    {u"resume", {u"استئناف", u"Reprendre", u"Resume"}},
    {u"holds_empty", {u"لا طلبات معلّقة", u"Aucune commande en attente", u"No held orders"}},
    {u"resume_skipped",
     {u"{n} أصناف لم تعد في القائمة وتُركت", u"{n} plats ne sont plus au menu",
      u"{n} items no longer on the menu were skipped"}},
    {u"tabs", {u"الحسابات المفتوحة", u"Additions ouvertes", u"Open tabs"}},
    {u"tabs_empty", {u"لا حسابات مفتوحة", u"Aucune addition ouverte", u"No open tabs"}},
    {u"today_orders", {u"طلبات اليوم", u"Commandes du jour", u"Today’s orders"}},
    {u"today_empty", {u"لا طلبات اليوم بعد", u"Pas encore de commande aujourd’hui", u"No orders yet today"}},
    {u"tab_adding", {u"إضافة إلى {t}", u"Ajout à {t}", u"Adding to {t}"}},
    {u"cancel_tab_edit", {u"إلغاء الإضافة", u"Annuler l’ajout", u"Cancel adding"}},
    {u"order_n", {u"الطلب #{n}", u"Commande #{n}", u"Order #{n}"}},
    {u"table_n", {u"طاولة {t}", u"Table {t}", u"Table {t}"}},
    {u"subtotal", {u"المجموع الفرعي", u"Sous-total", u"Subtotal"}},
    {u"discount", {u"تخفيض", u"Remise", u"Discount"}},
    {u"total", {u"الإجمالي", u"Total", u"Total"}},
    {u"paid", {u"المدفوع", u"Payé", u"Paid"}},
    {u"due", {u"المتبقي", u"Reste à payer", u"Due"}},
    {u"rush", {u"عاجل", u"Urgent", u"Rush"}},
    {u"clear", {u"مسح", u"Vider", u"Clear"}},
    {u"sold_out", {u"نفد", u"Épuisé", u"Sold out"}},
    {u"unavailable_now", {u"غير متوفر الآن", u"Indisponible pour le moment", u"Not available now"}},
    {u"size", {u"الحجم", u"Taille", u"Size"}},
    {u"extras", {u"الإضافات", u"Suppléments", u"Extras"}},
    {u"choose_one", {u"اختر واحداً", u"Choisissez-en un", u"Choose one"}},
    {u"choose_range", {u"اختر من {a} إلى {b}", u"Choisissez de {a} à {b}", u"Choose {a} to {b}"}},
    {u"add_to_order", {u"أضف للطلب", u"Ajouter", u"Add to order"}},
    {u"quantity", {u"الكمية", u"Quantité", u"Quantity"}},
    {u"remove", {u"حذف", u"Supprimer", u"Remove"}},
    {u"sync_pending",
     {u"{n} عمليات بانتظار الإرسال", u"{n} opérations en attente d’envoi", u"{n} operations waiting to sync"}},
    {u"sync_failed",
     {u"تعذّرت عملية ({c}). راجعها وأعدها يدوياً", u"Opération refusée ({c}). Vérifiez et refaites-la",
      u"An operation was rejected ({c}). Review and redo it"}},
    {u"dismiss", {u"تجاهل", u"Ignorer", u"Dismiss"}},
    {u"queued_offline",
     {u"لا اتصال: حُفظت العملية وستُرسل تلقائياً", u"Hors ligne : enregistrée, elle sera envoyée",
      u"Offline: saved, will be sent automatically"}},
    {u"sent_ok", {u"أُرسل — الطلب #{n}", u"Envoyé — commande #{n}", u"Sent — order #{n}"}},
    {u"offline_banner",
     {u"لا اتصال بالخادم — تُحفظ العمليات وتُرسل لاحقاً", u"Hors ligne — les opérations sont enregistrées",
      u"Offline — operations are saved and sent later"}},
    {u"shift", {u"الوردية", u"Caisse", u"Shift"}},
    {u"shift_none", {u"لا وردية مفتوحة", u"Aucune caisse ouverte", u"No shift open"}},
    {u"shift_open", {u"فتح وردية", u"Ouvrir la caisse", u"Open shift"}},
    {u"opening_float", {u"الصندوق الابتدائي (دج)", u"Fond de caisse (DA)", u"Opening float (DA)"}},
    {u"shift_close", {u"إغلاق الوردية", u"Clôturer la caisse", u"Close shift"}},
    {u"counted_cash", {u"النقد الذي عددته (دج)", u"Espèces comptées (DA)", u"Counted cash (DA)"}},
    {u"expected_cash", {u"المتوقع في الصندوق", u"Attendu en caisse", u"Expected in drawer"}},
    {u"difference", {u"الفرق", u"Écart", u"Difference"}},
    {u"cash_in", {u"إدخال نقد", u"Entrée d’espèces", u"Cash in"}},
    {u"cash_out", {u"إخراج نقد", u"Sortie d’espèces", u"Cash out"}},
    {u"cash_move", {u"حركة الصندوق", u"Mouvement de caisse", u"Cash movement"}},
    {u"reason", {u"السبب", u"Motif", u"Reason"}},
    {u"amount_da", {u"المبلغ (دج)", u"Montant (DA)", u"Amount (DA)"}},
    {u"sales_by_method", {u"المبيعات حسب طريقة الدفع", u"Ventes par mode de paiement", u"Sales by method"}},
    {u"opened_at", {u"فُتحت على {t}", u"Ouverte à {t}", u"Opened at {t}"}},
    {u"open_tabs_warn",
     {u"عندك {n} حسابات مفتوحة غير مدفوعة", u"{n} additions ouvertes non payées", u"{n} unpaid open tabs"}},
    {u"shift_closed_ok", {u"أُغلقت الوردية", u"Caisse clôturée", u"Shift closed"}},
    {u"print_z", {u"طباعة التقرير", u"Imprimer le rapport", u"Print report"}},
    {u"pay_title", {u"الدفع — الطلب #{n}", u"Paiement — commande #{n}", u"Payment — order #{n}"}},
    {u"method_cash", {u"نقداً", u"Espèces", u"Cash"}},
    {u"method_card", {u"بطاقة (تسجيل)", u"Carte (enregistré)", u"Card (record)"}},
    {u"method_transfer", {u"تحويل (تسجيل)", u"Virement (enregistré)", u"Transfer (record)"}},
    {u"tendered", {u"المبلغ المقبوض", u"Montant reçu", u"Cash received"}},
    {u"change", {u"الباقي", u"Monnaie", u"Change"}},
    {u"exact", {u"المبلغ بالضبط", u"Montant exact", u"Exact amount"}},
    {u"full_amount", {u"كامل المبلغ", u"Montant total", u"Full amount"}},
    {u"split_equal", {u"تقسيم بالتساوي", u"Partager en parts égales", u"Split equally"}},
    {u"split_items", {u"تقسيم بالأصناف", u"Partager par plats", u"Split by items"}},
    {u"parts", {u"عدد الحصص", u"Nombre de parts", u"Number of parts"}},
    {u"guest_n", {u"ضيف {n}", u"Convive {n}", u"Guest {n}"}},
    {u"confirm_payment", {u"تأكيد الدفع", u"Confirmer le paiement", u"Confirm payment"}},
    {u"payment_amount", {u"مبلغ هذه الدفعة", u"Montant de ce paiement", u"This payment"}},
    {u"payments_so_far", {u"الدفعات حتى الآن", u"Paiements déjà reçus", u"Payments so far"}},
    {u"paid_full", {u"تم الدفع كاملاً", u"Entièrement payé", u"Paid in full"}},
    {u"change_due", {u"الباقي للزبون: {a}", u"Monnaie à rendre : {a}", u"Change due: {a}"}},
    {u"select_lines", {u"اختر أصناف هذا الضيف", u"Choisissez les plats de ce convive", u"Select this guest’s items"}},
    {u"share", {u"نصيبه", u"Sa part", u"Share"}},
    {u"new_order", {u"طلب جديد", u"Nouvelle commande", u"New order"}},
    {u"print_receipt", {u"طباعة الوصل", u"Imprimer le ticket", u"Print receipt"}},
    {u"print_kitchen", {u"طباعة تذكرة المطبخ", u"Imprimer le bon cuisine", u"Print kitchen ticket"}},
    {u"reprint_receipt", {u"إعادة طباعة الوصل", u"Réimprimer le ticket", u"Reprint receipt"}},
    {u"approval_title", {u"موافقة المدير", u"Accord du responsable", u"Manager approval"}},
    {u"approval_hint",
     {u"أدخل رمز PIN لمدير أو مالك", u"Saisissez le code PIN d’un responsable", u"Enter a manager or owner PIN"}},
    {u"manager_pin", {u"رمز المدير", u"Code PIN", u"Manager PIN"}},
    {u"void_line", {u"إلغاء الصنف", u"Annuler le plat", u"Void item"}},
    {u"cancel_order", {u"إلغاء الطلب", u"Annuler la commande", u"Cancel order"}},
    {u"cancel_refund_hint",
     {u"سيُرجع المبلغ المدفوع من صندوقك", u"Le montant payé sera remboursé depuis votre caisse",
      u"The paid amount will be refunded from your drawer"}},
    {u"reason_hint", {u"سبب مسجَّل (مطلوب)", u"Motif enregistré (obligatoire)", u"Recorded reason (required)"}},
    {u"discount_title", {u"تخفيض على الطلب", u"Remise sur la commande", u"Order discount"}},
    {u"discount_percent", {u"نسبة %", u"Pourcentage %", u"Percent %"}},
    {u"discount_amount", {u"مبلغ (دج)", u"Montant (DA)", u"Amount (DA)"}},
    {u"discount_remove", {u"إزالة التخفيض", u"Retirer la remise", u"Remove discount"}},
    {u"discount_needs_manager",
     {u"فوق {p}% يلزم رمز مدير", u"Au-delà de {p}% il faut un code responsable",
      u"Above {p}% a manager PIN is required"}},
    {u"discount_amount_limit",
     {u"المبلغ الثابت فوق {a} يلزم رمز مدير", u"Montant fixe au-delà de {a} : code responsable requis",
      u"Fixed amount above {a} needs a manager PIN"}},
    {u"discount_amount_off",
     {u"المبلغ الثابت يلزم رمز مدير (لم يحدّد المالك سقفاً للكاشير)",
      u"Montant fixe : code responsable requis (aucun plafond caissier fixé)",
      u"Fixed amount needs a manager PIN (no cashier ceiling set)"}},
    {u"discount_over_limit",
     {u"هذا التخفيض فوق حد الكاشير: سيُطلب رمز مدير", u"Remise au-delà de la limite caissier : code responsable demandé",
      u"Above the cashier limit: a manager PIN will be asked"}},
    {u"discount_too_large",
     {u"التخفيض لا يغطي كل الفاتورة", u"La remise ne peut pas couvrir toute la note",
      u"The discount cannot cover the whole bill"}},
    {u"confirm", {u"تأكيد", u"Confirmer", u"Confirm"}},
    {u"cancel", {u"تراجع", u"Annuler", u"Back"}},
    {u"close", {u"إغلاق", u"Fermer", u"Close"}},
    {u"save", {u"حفظ", u"Enregistrer", u"Save"}},
    {u"saved", {u"تم الحفظ", u"Enregistré", u"Saved"}},
    {u"notify_ready",
     {u"تنبيه النادل عند جاهزية الطلب", u"Alerter le serveur quand la commande est prête",
      u"Alert the waiter when an order is ready"}},
    {u"notify_ready_hint",
     {u"نغمة وشريط «الطاولة جاهزة» لمن سجّل الطلب، أو لكل من يرى «طلبات الطاولات» إن طلبه الزبون عبر QR.",
      u"Sonnerie et bandeau « Table prête » pour celui qui a saisi la commande, ou pour toute l’équipe si le client a "
      u"commandé par QR.",
      u"A chime and a “Table ready” bar for whoever placed the order, or for everyone seeing Table orders if the "
      u"customer ordered by QR."}},
    {u"notify_ready_moved",
     {u"مفتاح «تنبيه النادل عند جاهزية الطلب» انتقل إلى «الطاولات» ← «إدارة الطاولات».",
      u"Le réglage « Alerter le serveur quand la commande est prête » est passé dans « Tables » → « Gestion des tables "
      u"».",
      u"The “Alert the waiter when an order is ready” switch moved to “Tables” → “Manage tables”."}},
    {u"tb_title", {u"طلبات الطاولات", u"Commandes de tables", u"Table orders"}},
    {u"tb_manage", {u"إدارة الطاولات", u"Gestion des tables", u"Manage tables"}},
    {u"tb_empty", {u"فارغة", u"Libre", u"Free"}},
    {u"tb_occupied", {u"مشغولة", u"Occupée", u"Occupied"}},
    {u"tb_bill", {u"تنتظر الحساب", u"Attend l’addition", u"Waiting for the bill"}},
    {u"tb_waiter", {u"نداء النادل", u"Appel serveur", u"Waiter called"}},
    {u"tb_handle_waiter", {u"لبّيت النداء", u"Appel traité", u"Call handled"}},
    {u"tb_handle_bill", {u"أحضرتُ الحساب", u"Addition apportée", u"Bill brought"}},
    {u"tb_ready_state", {u"جاهز", u"Prêt", u"Ready"}},
    {u"tb_preparing", {u"قيد التحضير", u"En préparation", u"Preparing"}},
    {u"tb_new", {u"بانتظار قبول المطعم", u"En attente d’acceptation", u"Awaiting acceptance"}},
    {u"tb_accept", {u"قبول", u"Accepter", u"Accept"}},
    {u"tb_reject", {u"رفض", u"Refuser", u"Reject"}},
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
    {u"tb_tap",
     {u"المس الطاولة لتسجيل طلب", u"Touchez une table pour saisir une commande", u"Tap a table to place an order"}},
    {u"tb_none",
     {u"لا طاولات بعد، تضيفها الإدارة من «إدارة الطاولات».",
      u"Aucune table : le gérant les ajoute dans « Gestion des tables ».",
      u"No tables yet; the manager adds them in “Manage tables”."}},
    {u"tb_failed", {u"تعذّر تحميل الطاولات", u"Chargement des tables impossible", u"Could not load tables"}},
    {u"tb_mark_ready", {u"جاهز", u"Prêt", u"Ready"}},
    {u"tb_ready_bar", {u"الطاولة {t} جاهزة", u"Table {t} prête", u"Table {t} is ready"}},
    {u"tb_got_it", {u"استلمتُ", u"Reçu", u"Got it"}},
    {u"origin_customer",
     {u"طلب زبون من الطاولة {t}", u"Commande client de la table {t}", u"Customer order from table {t}"}},
    {u"origin_staff",
     {u"طلب من الطاولة {t}، سجّله: {n}", u"Commande de la table {t}, saisie par : {n}",
      u"Order from table {t}, placed by: {n}"}},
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
    {u"to_new", {u"طلب طاولة", u"Commande de table", u"Table order"}},
    {u"to_title", {u"طلب جديد لطاولة", u"Nouvelle commande de table", u"New table order"}},
    {u"to_table", {u"الطاولة", u"Table", u"Table"}},
    {u"to_table_manual", {u"أو اكتب رقم الطاولة", u"Ou saisissez le n° de table", u"Or type the table number"}},
    {u"to_open_tab", {u"عليها حساب", u"addition ouverte", u"open tab"}},
    {u"to_send", {u"إرسال للمطبخ", u"Envoyer en cuisine", u"Send to kitchen"}},
    {u"to_sent",
     {u"أُرسل الطلب #{n} للمطبخ · طاولة {t}", u"Commande #{n} envoyée en cuisine · table {t}",
      u"Order #{n} sent to the kitchen · table {t}"}},
    {u"to_added",
     {u"أُضيفت الأصناف إلى حساب الطاولة {t} (#{n})", u"Plats ajoutés à l’addition de la table {t} (#{n})",
      u"Items added to table {t}’s open tab (#{n})"}},
    {u"to_forbidden",
     {u"لا صلاحية لتسجيل طلب طاولة", u"Pas d’autorisation pour saisir une commande",
      u"Not allowed to place table orders"}},
    {u"to_unavailable",
     {u"صنف غير متوفر الآن، حدّث القائمة", u"Plat indisponible, actualisez", u"An item is unavailable, refresh"}},
    {u"to_failed",
     {u"تعذّر إرسال الطلب، حاول مرة أخرى", u"Envoi impossible, réessayez", u"Could not send the order, try again"}},
    {u"retry", {u"إعادة المحاولة", u"Réessayer", u"Retry"}},
    {u"loading", {u"جارٍ التحميل…", u"Chargement…", u"Loading…"}},
    {u"err_network", {u"لا اتصال بالخادم", u"Pas de connexion au serveur", u"No connection to the server"}},
    {u"err_forbidden", {u"ليست لديك صلاحية لهذا العمل", u"Vous n’avez pas ce droit", u"You do not have permission"}},
    {u"err_needs_approval", {u"يلزم رمز مدير", u"Code responsable requis", u"Manager PIN required"}},
    {u"err_wrong_pin", {u"رمز المدير غير صحيح", u"Code incorrect", u"Wrong manager PIN"}},
    {u"err_locked",
     {u"محاولات كثيرة، حاول بعد قليل", u"Trop d’essais, réessayez plus tard", u"Too many attempts, try again later"}},
    {u"err_no_shift", {u"افتح وردية أولاً", u"Ouvrez d’abord une caisse", u"Open a shift first"}},
    {u"err_table_busy",
     {u"على هذه الطاولة حساب مفتوح — افتحه وأضف عليه", u"Cette table a une addition ouverte — ajoutez dessus",
      u"This table has an open tab — add to it"}},
    {u"err_closed", {u"الطلب مغلق", u"Commande clôturée", u"The order is closed"}},
    {u"err_unavailable",
     {u"صنف غير متوفر أو اختيار غير صالح", u"Plat indisponible ou choix invalide",
      u"Item unavailable or invalid selection"}},
    {u"err_refund_needed",
     {u"المدفوع أكبر من الحساب الجديد: ألغِ الطلب بإرجاع",
      u"Le payé dépasse la nouvelle addition : annulez avec remboursement",
      u"Paid exceeds the new total: cancel with refund"}},
    {u"err_invalid", {u"بيانات غير صالحة", u"Données invalides", u"Invalid data"}},
    {u"err_generic", {u"حدث خطأ، حاول مجدداً", u"Une erreur est survenue", u"Something went wrong"}},
    {u"col_new", {u"جديدة", u"Nouvelles", u"New"}},
    {u"col_preparing", {u"قيد التحضير", u"En préparation", u"Preparing"}},
    {u"col_done", {u"جاهزة", u"Prêtes", u"Ready"}},
    {u"badge_online", {u"Velmora", u"Velmora", u"Velmora"}},
    {u"badge_instore", {u"المحل", u"Salle", u"In-store"}},
    {u"type_delivery", {u"توصيل", u"Livraison", u"Delivery"}},
    {u"driver_label", {u"السائق: {n}", u"Livreur : {n}", u"Driver: {n}"}},
    {u"driver_searching", {u"بحث عن سائق", u"Recherche de livreur", u"Finding driver"}},
    {u"own_driver", {u"سائق المطعم", u"Livreur du restaurant", u"Restaurant driver"}},
    {u"addition", {u"إضافة", u"Ajout", u"Addition"}},
    {u"start", {u"بدء التحضير", u"Démarrer", u"Start"}},
    {u"done_all", {u"تم", u"Terminé", u"Done"}},
    {u"recall", {u"استدعاء", u"Rappeler", u"Recall"}},
    {u"all_stations", {u"كل الأقسام", u"Tous les postes", u"All stations"}},
    {u"station_HOT", {u"المطبخ الساخن", u"Cuisine chaude", u"Hot kitchen"}},
    {u"station_COLD", {u"البارد والسلطات", u"Froid et salades", u"Cold & salads"}},
    {u"station_DRINKS", {u"المشروبات", u"Boissons", u"Drinks"}},
    {u"station_DESSERT", {u"الحلويات", u"Desserts", u"Desserts"}},
    {u"station_NONE", {u"بلا تحضير", u"Sans préparation", u"No prep"}},
    {u"only_online", {u"الأونلاين فقط", u"En ligne seulement", u"Online only"}},
    {u"group_items", {u"تجميع الأصناف", u"Regrouper les plats", u"Group items"}},
    {u"grouped_title", {u"المطلوب تحضيره الآن", u"À préparer maintenant", u"To prepare now"}},
    {u"kitchen_empty", {u"لا طلبات في المطبخ", u"Aucune commande en cuisine", u"No orders in the kitchen"}},
    {u"load_meals", {u"{n} وجبة قيد التحضير", u"{n} plats en préparation", u"{n} meals in progress"}},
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
    {u"r_order", {u"الطلب", u"Commande", u"Order"}},
    {u"r_total", {u"الإجمالي", u"Total", u"Total"}},
    {u"r_discount", {u"تخفيض", u"Remise", u"Discount"}},
    {u"r_paid", {u"المدفوع", u"Payé", u"Paid"}},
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
    {u"r_offline_no", {u"بلا رقم (غير متصل)", u"Sans n° (hors ligne)", u"No number (offline)"}},
    {u"r_type_table", {u"في المحل — طاولة {t}", u"Sur place — table {t}", u"Dine-in — table {t}"}},
    {u"r_type_pickup", {u"استلام من المحل", u"À emporter", u"Takeaway"}},
    {u"r_type_delivery", {u"توصيل", u"Livraison", u"Delivery"}},
    {u"r_online", {u"طلب أونلاين", u"Commande en ligne", u"Online order"}},
    {u"print_blocked",
     {u"حجب المتصفح نافذة الطباعة: اسمح بالنوافذ المنبثقة",
      u"Le navigateur a bloqué l’impression : autorisez les fenêtres", u"Browser blocked printing: allow pop-ups"}},
    {u"set_title", {u"إعدادات نقطة البيع والمطبخ", u"Réglages caisse et cuisine", u"POS & kitchen settings"}},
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
    {u"z_shifts", {u"الورديات", u"Caisses", u"Shifts"}},
    {u"z_open_shifts", {u"ورديات ما زالت مفتوحة: {n}", u"Caisses encore ouvertes : {n}", u"Shifts still open: {n}"}},
    {u"z_load", {u"عرض التقرير", u"Afficher", u"Show report"}},
    {u"mgr_only", {u"للمدير والمالك فقط", u"Réservé aux responsables", u"Managers and owners only"}},
    {u"orders_count", {u"{n} طلبات", u"{n} commandes", u"{n} orders"}},
    {u"status_ACCEPTED", {u"قيد التحضير", u"En préparation", u"Preparing"}},
    {u"status_READY", {u"جاهز", u"Prêt", u"Ready"}},
    {u"status_COMPLETED", {u"مكتمل", u"Terminé", u"Completed"}},
    {u"status_CANCELLED", {u"ملغى", u"Annulé", u"Cancelled"}},
    {u"cd_open", {u"شاشة الزبون", u"Écran client", u"Customer screen"}},
    {u"cd_welcome", {u"أهلاً وسهلاً", u"Bienvenue", u"Welcome"}},
    {u"cd_total", {u"الإجمالي", u"Total", u"Total"}},
    {u"cd_discount", {u"تخفيض", u"Remise", u"Discount"}},
    {u"cd_thanks", {u"شكراً لزيارتكم", u"Merci de votre visite", u"Thank you for visiting"}},
    {u"cd_change", {u"الباقي", u"Monnaie", u"Change"}},
    {u"cd_unsupported",
     {u"الشاشة الثانية متاحة في نسخة الويب فقط", u"Le second écran n’existe que sur la version web",
      u"The second screen is available on the web version only"}},
    {u"sc_title", {u"اختصارات لوحة المفاتيح", u"Raccourcis clavier", u"Keyboard shortcuts"}},
    {u"sc_help", {u"الاختصارات (F1)", u"Raccourcis (F1)", u"Shortcuts (F1)"}},
    {u"sc_search", {u"F2: البحث عن صنف", u"F2 : chercher un plat", u"F2: search items"}},
    {u"sc_send", {u"F8: إرسال للمطبخ", u"F8 : envoyer en cuisine", u"F8: send to kitchen"}},
    {u"sc_pay", {u"F9: إرسال والدفع", u"F9 : envoyer et encaisser", u"F9: send and pay"}},
    {u"sc_hold", {u"F6: تعليق السلة", u"F6 : mettre en attente", u"F6: hold the cart"}},
    {u"sc_discount", {u"F7: تخفيض", u"F7 : remise", u"F7: discount"}},
    {u"sc_clear", {u"Esc: مسح البحث", u"Échap : effacer la recherche", u"Esc: clear search"}},
    {u"sc_close", {u"إغلاق", u"Fermer", u"Close"}},
    {u"quick_edit", {u"تخصيص المبالغ السريعة", u"Personnaliser les montants rapides", u"Customize quick amounts"}},
    {u"quick_hint",
     {u"مبالغ بالدينار مفصولة بفاصلة (حتى 6)، مثل: 500، 1000، 2000",
      u"Montants en DA séparés par des virgules (6 max), ex. : 500, 1000, 2000",
      u"Amounts in DZD separated by commas (up to 6), e.g. 500, 1000, 2000"}},
    {u"quick_invalid",
     {u"أدخل من 1 إلى 6 أرقام صحيحة بالدينار", u"Saisissez 1 à 6 nombres entiers en DA",
      u"Enter 1 to 6 whole numbers in DZD"}},
    {u"quick_reset", {u"الافتراضي", u"Par défaut", u"Default"}},
    {u"quick_saved", {u"حُفظت المبالغ السريعة", u"Montants rapides enregistrés", u"Quick amounts saved"}},
};

// The one lookup that the call operator, plain and contains share, so they agree on which keys
// exist. It gives null for a key that no row has, and its callers test for that before they use
// the row. The result points to constant data, so there is nothing to free.
const UiText* find(QStringView key)
{
    return findText(kTable, key);
}

// Picks one of a row's three texts. The result is a view of the literal in the table, so callers
// make a QString from it before they replace anything. As just one column is used, a placeholder
// has to stand under the same name in all three: order_n carries {n} in each, and a column without
// it would drop the order number with no error.
QStringView column(const UiText& text, QStringView languageCode)
{
    // The comparison is exact and case-sensitive: only fr selects French, while fr_FR or FR passes
    // on to the Arabic text.
    if (languageCode == u"fr")
        return text.fr;
    if (languageCode == u"en")
        return text.en;
    // Arabic is the fallback as well as a choice: ar, an empty code and any code not matched above
    // end here, so a known key has a column whatever code the object was made with.
    return text.ar;
}

// Tells whether a value is a bare number, which decides if the call operator puts it in a
// left-to-right isolate. 12 and 007 pass; A4, -5, 12.50, 1 200 and a number in Arabic-Indic digits
// do not. A number that the caller has already isolated fails too, because of the control
// characters around it, and so is not wrapped twice.
bool asciiDigitsOnly(const QString& value)
{
    // An empty value would go through the loop below without a single test and count as a number.
    // Refused here, it takes the plain replacement, which just removes the placeholder and adds no
    // empty isolate.
    if (value.isEmpty())
        return false;
    for (const QChar c : value) {
        // QChar::isDigit would not do the same: it also accepts the digits of other scripts, such
        // as the Arabic-Indic ones.
        if (c < u'0' || c > u'9')
            return false;
    }
    // Reached with at least one character, all of them from 0 to 9. The length has no limit, as
    // the value is never converted to an integer: a long reference made of digits counts as a
    // number too.
    return true;
}

} // namespace

// Takes the code by value and moves it in, so a temporary is not copied. The code is not checked:
// de, for example, is accepted here and shows Arabic texts later, through the fallback in column.
PosStrings::PosStrings(QString languageCode) : m_languageCode{std::move(languageCode)} {}

// Makes the texts for the language in force at the moment of the call. The code is read once and
// stored, so an object that a caller keeps does not follow a later change of locale; a new one has
// to be made for that.
PosStrings PosStrings::of(const LocaleController* locale)
{
    // A null controller is allowed and stands for Arabic, the same language that column falls back
    // to. The pointer serves for this one read and is not kept.
    return PosStrings{locale ? locale->locale() : QStringLiteral("ar")};
}

// Gives the text of a key for display, with its placeholders filled. An argument that the text
// does not name has no effect, and a placeholder without an argument stays visible: order_n with
// no arguments gives Order #{n} in English. The value decides how it goes in: table_n with t = 4
// gives Table 4 with the 4 isolated, while t = A4 gives Table A4 with nothing added.
QString PosStrings::operator()(QStringView key, const Args& args) const
{
    const UiText* text = find(key);
    // An unknown key becomes the text itself, so a missing row shows its key on the screen and the
    // counter goes on working. toString makes a copy, and the replacements below change this copy,
    // not the table.
    QString out = text ? column(*text, m_languageCode).toString() : key.toString();
    // Each argument gets its own pass over the whole text, and the wrapping is decided for each
    // one: in to_sent, n = 12 is isolated together with its #, while t = A4 in the same text goes
    // in bare.
    for (const auto& [name, value] : args) {
        // For the name n this is {n}. Callers give the name without braces; since the braces are
        // part of the search, the same letter elsewhere in the text is left alone.
        const QString placeholder = QLatin1Char('{') + name + QLatin1Char('}');
        // Only bare numbers are wrapped here. For a value with a separator, a sign or letters the
        // direction is up to the caller, who can isolate it first, as stuckOpText does with the
        // time it passes for h.
        if (asciiDigitsOnly(value)) {
            // The form with # has to be replaced first, so that the sign and the digits share one
            // isolate. In Order #{n} with n = 12, this wraps #12 as a whole. If the next
            // replacement ran first, it would wrap 12 alone and leave the # outside, where Arabic
            // text can draw it on the other side of the number.
            out.replace(QLatin1Char('#') + placeholder, ltrIsolate(QLatin1Char('#') + value));
            // Serves the places where no # stands before the placeholder, such as {t} in table_n.
            // Where the replacement above has matched, nothing is left to find, since its result
            // no longer holds the braces.
            out.replace(placeholder, ltrIsolate(value));
        } else {
            // Names, formatted amounts and values isolated by the caller go in as they are. A #
            // before the placeholder stays where the text has it: order_n with n = 12-B gives
            // Order #12-B in English, without an isolate.
            out.replace(placeholder, value);
        }
    }
    return out;
}

// Gives the text of a key with no direction characters added: digits go in like any other value,
// so order_n with n = 12 gives exactly Order #12 in English. It suits a result in which added
// control characters would be unwanted. An unknown key is an error here, so a caller whose key is
// not fixed can ask contains first.
QString PosStrings::plain(QStringView key, const Args& args) const
{
    const UiText* text = find(key);
    // Falling back to the key, as the call operator does, would pass a key off as a text. The
    // exception names the missing key and is thrown before any text is built, so the caller gets
    // no partial result.
    if (!text)
        throw std::out_of_range("no counter text for the key " + key.toString().toStdString());
    // text cannot be null past the check above. The language rule is the same as for display: a
    // code other than fr or en takes the Arabic column.
    QString out = column(*text, m_languageCode).toString();
    // One replacement for each argument is enough here: with no isolate to build, a # in front of
    // the placeholder is ordinary text that stays in place, so the form with # needs no step of
    // its own.
    for (const auto& [name, value] : args)
        out.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return out;
}

// Tells in advance whether plain would throw for a key, or the call operator would show the key
// itself. The answer is the same for each language, because a row holds all three texts.
bool PosStrings::contains(QStringView key)
{
    return find(key) != nullptr;
}

// Lists the keys of the table in row order, not sorted. Each call builds a new list of strings of
// their own, so a caller may change or keep it, and one that needs it often does better to hold on
// to the result. contains is true for each listed key, so the list can drive a pass over all the
// texts in which plain does not throw.
QList<QString> PosStrings::keys()
{
    QList<QString> all;
    // std::size takes the number of rows from the type of the array, so it follows the table when
    // rows are added or removed. Only the capacity is set: the list is still empty, which is why
    // the loop appends and does not assign by index.
    all.reserve(std::size(kTable));
    // Rows are taken as they stand, with no test for repeats: a key entered in two rows would be
    // listed twice.
    for (const KeyedText& row : kTable)
        all.append(row.key.toString());
    return all;
}

} // namespace velmora
