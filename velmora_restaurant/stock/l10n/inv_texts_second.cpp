/*
 * Supplies one of the two tables of fixed wording behind the stock screens, as constant data with
 * a single function that hands out a view of it. Each row ties a key to its wording in three
 * languages, and InvStrings is the reader: it takes the text for its language and fills the named
 * placeholders. Nothing here chooses a language or formats a value, so amounts, dates and
 * quantities arrive as finished text from the caller. A key must stay unique across this table and
 * the one behind invFirstTable(), and renaming one makes screens still asking for the old key show
 * the bare key.
 */
#include "velmora_restaurant/stock/l10n/inv_texts.h"

namespace velmora {

namespace {

// Key -> Arabic, French, English: scanning, supplier debts and invoices, the import, the move of the
// old stock, combo links, the reorder plan and the estimate's verdicts.
constexpr KeyedText kInvSecondTable[] = {
    {u"bc_scan_title", {u"مسح الباركود", u"Scanner le code-barres", u"Scan barcode"}},
    {u"bc_scan_hint",
     {u"وجّه الكاميرا نحو الباركود", u"Pointez la caméra vers le code-barres", u"Point the camera at the barcode"}},
    {u"bc_denied",
     {u"رُفض إذن الكاميرا. اسمح به أو اكتب الرمز يدوياً.",
      u"Accès à la caméra refusé. Autorisez-le ou saisissez le code à la main.",
      u"Camera permission denied. Allow it or type the code by hand."}},
    {u"bc_unavailable",
     {u"لا كاميرا متاحة. استعمل قارئاً أو اكتب الرمز.",
      u"Aucune caméra disponible. Utilisez un lecteur ou saisissez le code.",
      u"No camera available. Use a scanner or type the code."}},
    {u"bc_hint",
     {u"امسح الباركود أو اكتبه، ثم Enter", u"Scannez ou saisissez le code-barres, puis Entrée",
      u"Scan or type the barcode, then Enter"}},
    {u"bc_camera", {u"المسح بالكاميرا", u"Scanner avec la caméra", u"Scan with camera"}},
    {u"bc_field", {u"الباركود (اختياري)", u"Code-barres (facultatif)", u"Barcode (optional)"}},
    {u"bc_not_found",
     {u"لا مادة بهذا الباركود", u"Aucune matière n’a ce code-barres", u"No material has this barcode"}},
    {u"bc_add_with",
     {u"إضافة مادة بهذا الباركود", u"Ajouter une matière avec ce code-barres", u"Add a material with this barcode"}},
    {u"bc_added_line", {u"تم المسح: {n}", u"Scanné : {n}", u"Scanned: {n}"}},
    {u"bc_counting",
     {u"المادة «{n}»: أدخل الكمية المعدودة", u"Matière « {n} » : saisissez la quantité comptée",
      u"Material \"{n}\": enter the counted quantity"}},
    {u"debt_title", {u"ديون الموردين", u"Dettes fournisseurs", u"Supplier debts"}},
    {u"debt_none", {u"لا ديون للموردين.", u"Aucune dette fournisseur.", u"No supplier debts."}},
    {u"debt_total", {u"المستحق {m}", u"Encours {m}", u"Outstanding {m}"}},
    {u"debt_overdue", {u"متأخر {m}", u"En retard {m}", u"Overdue {m}"}},
    {u"debt_remaining", {u"المتبقي {m}", u"Dû {m}", u"Due {m}"}},
    {u"debt_due_on", {u"يستحق {d}", u"Échéance {d}", u"Due {d}"}},
    {u"debt_paid_now", {u"المدفوع الآن (دج)", u"Payé maintenant (DA)", u"Paid now (DA)"}},
    {u"debt_paid_hint",
     {u"اتركه فارغاً إن دُفع كاملاً", u"Laissez vide si payé en totalité", u"Leave empty if paid in full"}},
    {u"debt_due_date",
     {u"تاريخ الاستحقاق (\u2066YYYY-MM-DD\u2069)", u"Échéance (AAAA-MM-JJ)", u"Due date (YYYY-MM-DD)"}},
    {u"debt_need_supplier",
     {u"الدين يحتاج مورداً: اختر مورداً أو ادفع كاملاً.",
      u"Une dette a besoin d’un fournisseur : choisissez-en un ou payez en totalité.",
      u"A debt needs a supplier: pick one or pay in full."}},
    {u"debt_statement", {u"كشف الحساب", u"Relevé", u"Statement"}},
    {u"debt_open", {u"الفواتير المفتوحة", u"Factures ouvertes", u"Open invoices"}},
    {u"debt_pay", {u"تسجيل دفعة", u"Enregistrer un paiement", u"Record payment"}},
    {u"inv_total", {u"المجموع", u"Total", u"Total"}},
    {u"inv_paid", {u"المدفوع", u"Payé", u"Paid"}},
    {u"inv_remaining", {u"المتبقي (دين)", u"Reste (dette)", u"Remaining (debt)"}},
    {u"inv_settled", {u"مسدّدة", u"Soldée", u"Settled"}},
    {u"inv_details", {u"تفاصيل الفاتورة", u"Détail de la facture", u"Invoice details"}},
    {u"inv_materials", {u"المواد", u"Matières", u"Materials"}},
    {u"inv_payments", {u"الدفعات المسجّلة", u"Paiements enregistrés", u"Recorded payments"}},
    {u"inv_no_payments", {u"لا دفعات مسجّلة.", u"Aucun paiement enregistré.", u"No payments recorded."}},
    {u"inv_pay_for", {u"دفع هذه الفاتورة", u"Payer cette facture", u"Pay this invoice"}},
    {u"inv_lines_sum", {u"مجموع المواد", u"Total des matières", u"Materials total"}},
    {u"inv_unit_price", {u"السعر", u"Prix", u"Price"}},
    {u"inv_supplier", {u"المورد", u"Fournisseur", u"Supplier"}},
    {u"debt_amount", {u"المبلغ (دج)", u"Montant (DA)", u"Amount (DA)"}},
    {u"debt_apply_to", {u"يُطبّق على", u"Imputer sur", u"Apply to"}},
    {u"debt_oldest", {u"الأقدم استحقاقاً أولاً", u"La plus ancienne échéance d’abord", u"Oldest due first"}},
    {u"debt_purchase", {u"فاتورة", u"Facture", u"Invoice"}},
    {u"debt_payment", {u"دفعة", u"Paiement", u"Payment"}},
    {u"debt_balance", {u"الرصيد {m}", u"Solde {m}", u"Balance {m}"}},
    {u"debt_too_much", {u"المبلغ يتجاوز الرصيد", u"Le montant dépasse le solde", u"Amount exceeds the balance"}},
    {u"imp_open", {u"استيراد من ملف", u"Importer depuis un fichier", u"Import from file"}},
    {u"imp_title", {u"استيراد المواد والأسعار", u"Importer matières et prix", u"Import materials and prices"}},
    {u"imp_bad_xlsx",
     {u"تعذّرت قراءة ملف Excel. احفظه بصيغة xlsx صالحة أو CSV.",
      u"Lecture du fichier Excel impossible. Enregistrez-le en xlsx valide ou en CSV.",
      u"Could not read the Excel file. Save it as a valid xlsx or CSV."}},
    {u"imp_no_xlsx_reader",
     {u"لا يمكن قراءة ملفات Excel على هذا الحاسوب: جزء من البرنامج مفقود. أعد تثبيت البرنامج، أو احفظ الجدول بصيغة CSV "
      u"واستورده.",
      u"Les fichiers Excel ne peuvent pas être lus sur cet ordinateur : une partie du programme manque. Réinstallez le "
      u"programme, ou enregistrez le tableau en CSV et importez-le.",
      u"Excel files cannot be read on this computer: a part of the program is missing. Reinstall the program, or save "
      u"the sheet as CSV and import that."}},
    {u"imp_help",
     {u"افتح ملف Excel (.xlsx) أو CSV، أو الصق جدولاً منسوخاً من Excel. الصف الأول يحمل عناوين "
      u"الأعمدة (الاسم، الوحدة، السعر…).",
      u"Ouvrez un fichier Excel (.xlsx) ou CSV, ou collez un tableau copié d’Excel. La première "
      u"ligne porte les titres des colonnes (nom, unité, prix…).",
      u"Open an Excel (.xlsx) or CSV file, or paste a table copied from Excel. The first row "
      u"holds column titles (name, unit, price…)."}},
    {u"imp_text", {u"الجدول", u"Tableau", u"Table"}},
    {u"imp_default_kind", {u"النوع الافتراضي", u"Type par défaut", u"Default type"}},
    {u"imp_pick", {u"اختيار ملف", u"Choisir un fichier", u"Choose file"}},
    {u"imp_template", {u"تنزيل النموذج", u"Télécharger le modèle", u"Download template"}},
    {u"imp_preview", {u"معاينة", u"Aperçu", u"Preview"}},
    {u"imp_repreview", {u"أعد التحقق بعد التصحيح", u"Revérifier après correction", u"Re-check after fixing"}},
    {u"imp_done",
     {u"تم: {c}، {u}. تُخطّي: {e}.", u"Terminé : {c}, {u}. Ignorées : {e}.", u"Done: {c}, {u}. Skipped: {e}."}},
    {u"imp_no_name_col",
     {u"لم يوجد عمود للاسم، أو لا صفوف بيانات.", u"Aucune colonne de nom trouvée, ou aucune ligne de données.",
      u"No name column found, or no data rows."}},
    {u"imp_too_many",
     {u"500 صف على الأكثر في المرة الواحدة.", u"500 lignes au plus à la fois.", u"At most 500 rows at a time."}},
    {u"imp_st_NEW", {u"جديدة", u"Nouvelle", u"New"}},
    {u"imp_st_UPDATE", {u"تحديث", u"Mise à jour", u"Update"}},
    {u"imp_st_SAME", {u"دون تغيير", u"Inchangée", u"Unchanged"}},
    {u"imp_st_ERROR", {u"خطأ", u"Erreur", u"Error"}},
    {u"imp_fix",
     {u"صحّح القيم ثم أعد التحقق", u"Corrigez les valeurs puis revérifiez", u"Fix the values then re-check"}},
    {u"imp_f_name", {u"الاسم", u"Nom", u"Name"}},
    {u"imp_f_unit", {u"الوحدة (g، ml، pc)", u"Unité (g, ml, pc)", u"Unit (g, ml, pc)"}},
    {u"imp_f_factor", {u"معامل وحدة الشراء", u"Facteur de l’unité d’achat", u"Purchase unit factor"}},
    {u"imp_f_price", {u"سعر وحدة الشراء (دج)", u"Prix de l’unité d’achat (DA)", u"Purchase unit price (DA)"}},
    {u"imp_f_barcode", {u"الباركود", u"Code-barres", u"Barcode"}},
    {u"imp_err_NAME_REQUIRED", {u"الاسم مطلوب", u"Nom obligatoire", u"Name required"}},
    {u"imp_err_NAME_TOO_LONG", {u"الاسم طويل جداً", u"Nom trop long", u"Name too long"}},
    {u"imp_err_NAME_EXISTS", {u"الاسم مستعمل", u"Nom déjà utilisé", u"Name already used"}},
    {u"imp_err_KIND_INVALID", {u"نوع غير معروف", u"Type inconnu", u"Unknown type"}},
    {u"imp_err_UNIT_INVALID",
     {u"وحدة غير صالحة (g، ml، pc)", u"Unité invalide (g, ml, pc)", u"Invalid unit (g, ml, pc)"}},
    {u"imp_err_UNIT_REQUIRED",
     {u"الوحدة مطلوبة لمادة جديدة", u"Unité obligatoire pour une nouvelle matière",
      u"Unit required for a new material"}},
    {u"imp_err_UNIT_MISMATCH",
     {u"لا يمكن تغيير وحدة مادة موجودة", u"L’unité d’une matière existante ne peut pas changer",
      u"Existing unit cannot change"}},
    {u"imp_err_FACTOR_INVALID", {u"معامل غير صالح", u"Facteur invalide", u"Invalid factor"}},
    {u"imp_err_MIN_INVALID", {u"حد أدنى غير صالح", u"Minimum invalide", u"Invalid minimum"}},
    {u"imp_err_QTY_INVALID", {u"كمية غير صالحة", u"Quantité invalide", u"Invalid quantity"}},
    {u"imp_err_PRICE_INVALID",
     {u"سعر غير صالح (رقمان عشريان على الأكثر)", u"Prix invalide (2 décimales au plus)",
      u"Invalid price (max 2 decimals)"}},
    {u"imp_err_BARCODE_INVALID", {u"باركود غير صالح", u"Code-barres invalide", u"Invalid barcode"}},
    {u"imp_err_BARCODE_EXISTS", {u"الباركود مستعمل", u"Code-barres déjà utilisé", u"Barcode already used"}},
    {u"imp_err_PURCHASE_UNIT_TOO_LONG",
     {u"وحدة الشراء طويلة جداً", u"Unité d’achat trop longue", u"Purchase unit too long"}},
    {u"imp_err_DUPLICATE_IN_FILE", {u"مكرّر في الملف", u"En double dans le fichier", u"Duplicate in file"}},
    {u"imp_err_MATERIAL_INACTIVE", {u"المادة غير نشطة", u"La matière est inactive", u"Material is inactive"}},
    {u"imp_err_OPENING_IGNORED",
     {u"الكمية الافتتاحية تُتجاهل لمادة موجودة", u"Quantité d’ouverture ignorée pour une matière existante",
      u"Opening quantity ignored for existing material"}},
    {u"imp_too_large",
     {u"الملف أكبر من {mb} ميغابايت.", u"Le fichier dépasse {mb} Mo.", u"The file is larger than {mb} MB."}},
    {u"imp_empty_sheet",
     {u"الورقة الأولى من هذا المصنف فارغة. يجب أن يكون الجدول في الورقة الأولى: انقله إليها ثم افتح الملف من جديد.",
      u"La première feuille de ce classeur est vide. Le tableau doit être sur la première feuille : déplacez-le, "
      u"puis rouvrez le fichier.",
      u"The first sheet of this workbook is empty. The table must be on the first sheet: move it there, then open "
      u"the file again."}},
    {u"imp_xlsx_too_big",
     {u"هذا المصنف أكبر من أن يُستورد: ورقته الأولى تحوي خلايا أو نصاً أكثر مما تحتاجه 500 مادة. أبقِ جدول المواد "
      u"وحده في الورقة الأولى، أو احفظه بصيغة CSV، ثم افتحه من جديد.",
      u"Ce classeur est trop gros pour un import : sa première feuille contient plus de cellules ou de texte que "
      u"500 matières n’en demandent. Ne gardez que le tableau des matières sur la première feuille, ou "
      u"enregistrez-le en CSV, puis rouvrez-le.",
      u"This workbook is too big to import: its first sheet holds more cells or text than 500 materials need. "
      u"Keep only the materials table on the first sheet, or save it as CSV, then open it again."}},
    {u"imp_not_unicode",
     {u"هذا الملف غير محفوظ كنص UTF-8، فستضيع حروفه ولم يُقرأ منه شيء. في Excel اختر «حفظ باسم» ثم النوع "
      u"«CSV UTF-8 (محدد بفاصلة)»، وافتح ذلك الملف.",
      u"Ce fichier n’est pas enregistré en texte UTF-8 : ses lettres seraient perdues, rien n’en a été lu. Dans "
      u"Excel, choisissez Enregistrer sous, puis le type « CSV UTF-8 (délimité par des virgules) », et ouvrez ce "
      u"fichier.",
      u"This file is not saved as UTF-8 text: its letters would be lost, so nothing was read from it. In Excel, "
      u"choose Save As, then the type “CSV UTF-8 (Comma delimited)”, and open that file."}},
    {u"imp_column", {u"العمود {c}", u"colonne {c}", u"column {c}"}},
    {u"imp_sep", {u"، ", u", ", u", "}},
    {u"imp_unit_note",
     {u"حُوّل من {from} إلى {to}: {list}.", u"Converti de {from} en {to} : {list}.",
      u"Converted from {from} to {to}: {list}."}},
    {u"imp_unit_min", {u"الحد الأدنى {q}", u"minimum {q}", u"minimum {q}"}},
    {u"imp_unit_opening", {u"الكمية الافتتاحية {q}", u"stock d’ouverture {q}", u"opening stock {q}"}},
    {u"imp_unit_factor", {u"{f} لكل وحدة شراء", u"{f} par unité d’achat", u"{f} per purchase unit"}},
    {u"imp_changes", {u"سيتغيّر:", u"Sera modifié :", u"Will change:"}},
    {u"imp_change", {u"{f}: {old} ← {new}", u"{f} : {old} → {new}", u"{f}: {old} → {new}"}},
    {u"imp_f_min", {u"الحد الأدنى", u"Minimum", u"Minimum"}},
    {u"imp_f_purchase_unit", {u"وحدة الشراء", u"Unité d’achat", u"Purchase unit"}},
    {u"imp_f_opening", {u"الكمية الافتتاحية", u"Quantité d’ouverture", u"Opening quantity"}},
    {u"imp_not_first_sheet",
     {u"الورقة الأولى من هذا المصنف لا تحوي جدول المواد: لا عمود فيها عنوانه الاسم. يجب أن تكون المواد في الورقة "
      u"الأولى، تحت صف عناوين الأعمدة (الاسم، الوحدة، السعر…): انقلها إليها ثم افتح الملف من جديد.",
      u"La première feuille de ce classeur ne contient pas le tableau des matières : aucune colonne n’y a pour titre "
      u"nom. Les matières doivent être sur la première feuille, sous une ligne de titres (nom, unité, prix…) : "
      u"déplacez-les, puis rouvrez le fichier.",
      u"The first sheet of this workbook holds no materials table: none of its columns is titled name. The materials "
      u"must be on the first sheet, under a row of column titles (name, unit, price…): move them there, then open "
      u"the file again."}},
    {u"imp_xlsx_unpacks_too_big",
     {u"ملف Excel هذا أكبر من أن يُقرأ: بعد فكّه تتجاوز ورقته الأولى أو نصوصه {mb} ميغابايت. احفظ جدول المواد وحده "
      u"في مصنف جديد أو بصيغة CSV، ثم افتح ذلك الملف.",
      u"Ce fichier Excel est trop volumineux pour être lu : une fois décompressés, sa première feuille ou ses textes "
      u"dépassent {mb} Mo. Enregistrez le tableau des matières seul dans un nouveau classeur ou en CSV, puis ouvrez "
      u"ce fichier.",
      u"This Excel file is too large to read: unpacked, its first sheet or its texts come to more than {mb} MB. Save "
      u"the materials table alone in a new workbook or as CSV, then open that file."}},
    {u"imp_leave_title", {u"مغادرة الاستيراد؟", u"Quitter l’import ?", u"Leave the import?"}},
    {u"imp_leave_text",
     {u"مغادرة الاستيراد؟ ستضيع التصحيحات التي أدخلتها في المعاينة.",
      u"Quitter l’import ? Les corrections saisies dans l’aperçu seront perdues.",
      u"Leave the import? The fixes typed in the preview will be lost."}},
    {u"imp_file_unreadable",
     {u"تعذّرت قراءة هذا الملف. اختر ملفاً محفوظاً على هذا الحاسوب، أو انسخ جدوله من برنامج الجداول والصقه هنا.",
      u"Ce fichier n’a pas pu être lu. Choisissez un fichier enregistré sur cet ordinateur, ou copiez son tableau "
      u"depuis le tableur et collez-le ici.",
      u"This file could not be read. Choose a file saved on this computer, or copy its table from the spreadsheet "
      u"and paste it here."}},
    {u"lg_open", {u"نقل المخزون القديم", u"Transférer l’ancien stock", u"Move old stock"}},
    {u"lg_title",
     {u"نقل المخزون القديم إلى الجديد", u"Transférer l’ancien stock vers le nouveau",
      u"Move old stock to the new one"}},
    {u"lg_help",
     {u"يصبح كل صنف مادة «يُعاد بيعها» بنفس الكمية والحد الأدنى، مربوطة بوصفة واحد مقابل واحد. لا "
      u"تضيع أي كمية ويبقى السجل القديم. يتوقف العدّ القديم حتى لا يُخصم شيء مرتين.",
      u"Chaque article devient une matière « revendue » avec la même quantité et le même minimum, "
      u"liée par une recette 1 pour 1. Aucune quantité n’est perdue et l’ancien historique reste. "
      u"L’ancien comptage s’arrête pour que rien ne soit déduit deux fois.",
      u"Each item becomes a \"resold\" material with the same quantity and minimum, linked by a "
      u"1-for-1 recipe. No quantity is lost and the old history stays. The old counting stops so "
      u"nothing is deducted twice."}},
    {u"lg_soldout_note",
     {u"الصنف المُخفى تلقائياً عند النفاد يعود بعد التوريد؛ والذي أخفيته بنفسك يبقى مخفياً حتى "
      u"تعيد تفعيله.",
      u"Un article masqué automatiquement à la rupture revient après réapprovisionnement ; celui "
      u"que vous avez masqué vous-même reste masqué jusqu’à ce que vous le réactiviez.",
      u"An item hidden automatically when sold out is re-enabled after restocking; one you hid "
      u"yourself stays hidden until you re-enable it."}},
    {u"lg_backup",
     {u"تنبيه: لا يمكن التراجع عن النقل تلقائياً. خذ نسخة احتياطية قبل تطبيقه على بيانات حقيقية.",
      u"Attention : le transfert ne peut pas être annulé automatiquement. Faites une sauvegarde "
      u"avant de l’appliquer à de vraies données.",
      u"Note: the move cannot be undone automatically. Take a backup before applying it to real "
      u"data."}},
    {u"lg_qty", {u"الكمية {q}", u"Quantité {q}", u"Quantity {q}"}},
    {u"lg_out", {u"نفد", u"Épuisé", u"Out"}},
    {u"lg_run", {u"نقل الكل ({n})", u"Tout transférer ({n})", u"Move all ({n})"}},
    {u"lg_done", {u"{n} {s}، و{r}.", u"{n} {s}, {r}.", u"{n} {s}, {r}."}},
    {u"cb_title", {u"الوجبات المركّبة", u"Menus combinés", u"Combo meals"}},
    {u"cb_hint",
     {u"اربط كل وجبة مركّبة بالأصناف التي تحويها: تُخصم موادها عند الطلب وتُحسب في التقدير "
      u"والتكلفة.",
      u"Liez chaque menu aux articles qu’il contient : leurs matières sont déduites à la commande "
      u"et comptées dans l’estimation et le coût.",
      u"Link each combo to the items it contains: their materials are deducted on order and "
      u"counted in the estimate and cost."}},
    {u"cb_unlinked", {u"غير مربوطة", u"Non lié", u"Not linked"}},
    {u"cb_title_dialog", {u"مكوّنات الوجبة المركّبة", u"Composants du menu", u"Combo components"}},
    {u"cb_item", {u"الصنف", u"Article", u"Item"}},
    {u"cb_size", {u"الحجم", u"Taille", u"Size"}},
    {u"cb_qty", {u"العدد", u"Nombre", u"Count"}},
    {u"cb_add", {u"إضافة صنف", u"Ajouter un article", u"Add item"}},
    {u"cb_suggest",
     {u"استعمل الاقتراحات (بالاسم)", u"Utiliser les suggestions (par nom)", u"Use suggestions (by name)"}},
    {u"cb_components", {u"المكوّنات في القائمة: {c}", u"Composants au menu : {c}", u"Components in the menu: {c}"}},
    {u"cb_no_recipe",
     {u"هذا الصنف بلا وصفة: لن يُخصم شيء", u"Cet article n’a pas de recette : rien ne sera déduit",
      u"This item has no recipe: nothing will be deducted"}},
    {u"cb_incomplete",
     {u"اختر الصنف والحجم لكل سطر", u"Choisissez l’article et la taille de chaque ligne",
      u"Pick the item and size for each row"}},
    {u"ro_open", {u"طلبية مقترحة ({n})", u"Commande suggérée ({n})", u"Suggested order ({n})"}},
    {u"ro_title", {u"طلبية مقترحة للموردين", u"Commande fournisseur suggérée", u"Suggested supplier order"}},
    {u"ro_none", {u"لا شيء للطلب الآن.", u"Rien à commander pour l’instant.", u"Nothing to order right now."}},
    // {l} and {c}: the lead time and the cover, each figure plain with its days in the form of its
    // number.
    {u"ro_hint",
     {u"حسب الاستهلاك الفعلي لآخر 14 يوماً، ومدة توريد {l} و{c} تغطية بعد التوريد. "
      u"الكميات بوحدات شراء كاملة.",
      u"D’après l’usage réel des 14 derniers jours, un délai de {l} et {c} de couverture après "
      u"livraison. Quantités en unités d’achat entières.",
      u"Based on actual use over the last 14 days, {l} lead time and {c} of cover after "
      u"delivery. Quantities in whole purchase units."}},
    {u"ro_no_supplier", {u"بلا مورد مفضّل", u"Sans fournisseur préféré", u"No preferred supplier"}},
    {u"ro_supplier",
     {u"المورد المفضّل (للطلبية المقترحة)", u"Fournisseur préféré (commande suggérée)",
      u"Preferred supplier (suggested order)"}},
    {u"ro_line", {u"اطلب {q}", u"Commander {q}", u"Order {q}"}},
    {u"ro_left", {u"المتوفر {q}", u"En stock {q}", u"On hand {q}"}},
    {u"ro_est", {u"التقدير {m}", u"Estimation {m}", u"Estimate {m}"}},
    {u"ro_est_partial",
     {u"التقدير {m} (و{n} بسعر غير معروف)", u"Estimation {m} (et {n} à prix inconnu)",
      u"Estimate {m} (and {n} with unknown price)"}},
    {u"ro_r_OUT", {u"نفد", u"Épuisé", u"Out"}},
    {u"ro_r_BELOW_MIN", {u"تحت الحد الأدنى", u"Sous le minimum", u"Below minimum"}},
    {u"ro_r_WILL_RUN_OUT", {u"سينفد قبل التوريد", u"Sera épuisé avant la livraison", u"Will run out before delivery"}},
    {u"ro_copy", {u"نسخ نص الطلبية", u"Copier le texte de la commande", u"Copy order text"}},
    {u"ro_copied", {u"نُسخ نص الطلبية", u"Texte de la commande copié", u"Order text copied"}},
    {u"ro_msg_head", {u"طلبية شراء", u"Bon de commande", u"Purchase order"}},
    {u"ro_settings", {u"الطلبية المقترحة", u"Commande suggérée", u"Suggested order"}},
    {u"ro_cover", {u"أيام التغطية", u"Jours de couverture", u"Days of cover"}},
    {u"ro_cover_hint",
     {u"الأيام التي يجب أن يكفيها المخزون بعد التوريد", u"Jours que le stock doit tenir après la livraison",
      u"Days the stock should last after delivery"}},
    {u"ro_lead", {u"مدة التوريد (أيام)", u"Délai de livraison (jours)", u"Lead time (days)"}},
    {u"ro_lead_hint",
     {u"الأيام بين الطلب والتوريد", u"Jours entre la commande et la livraison", u"Days between ordering and delivery"}},
    {u"e_st_OUT", {u"نفد", u"Épuisé", u"Out"}},
    {u"e_st_SHORT", {u"لا يكفي اليوم", u"Insuffisant aujourd’hui", u"Not enough today"}},
    {u"e_st_OK", {u"يكفي اليوم", u"Suffisant aujourd’hui", u"Enough today"}},
    {u"e_needs_order", {u"يحتاج طلبية", u"À commander", u"Needs ordering"}},
    {u"bc_label", {u"الباركود {c}", u"Code-barres {c}", u"Barcode {c}"}},
};

} // namespace

// The three texts of a row are told apart by position alone and share one type, so swapping French
// and English still compiles and shows the wrong language. A placeholder must be spelled alike in
// all three, because values are matched by name and one without a value stays visible: with "mb" =
// 10, "imp_too_large" reads "The file is larger than 10 MB.", while a misspelt name would leave
// its braces on screen. Arabic rows also carry direction: "imp_change" turns its arrow to point
// from old to new when read right to left, and "debt_due_date" isolates its date pattern to keep
// it left to right.
std::span<const KeyedText> invSecondTable()
{
    // The span takes its length from the array, so a new row needs no count updated elsewhere. It
    // copies nothing and owns nothing: the array and its literals have static storage, so the view
    // and the texts reached through it stay valid for the whole run, and being constant they can
    // be read from several threads without a lock. Some figures are written into the wording
    // instead of being filled in, such as the 500 rows of "imp_too_many" and the 14 days of
    // "ro_hint"; they do not follow a changed limit or period, so all three languages must be
    // edited with it.
    return kInvSecondTable;
}

} // namespace velmora
