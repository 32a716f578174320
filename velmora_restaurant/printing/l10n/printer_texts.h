/*
 * Supplies fixed user-facing wording in Arabic, French and English, in that order, as compile-time
 * constants. Nothing here chooses a language or prints: code that shows a text takes the constant
 * by name, while code that goes through them all takes the keyed list from table(). Some texts
 * quote the label of another control, so wording changes have to be made in step. The list at the
 * end is kept by hand and has to stay below the texts it names, because a static member's
 * initializer sees only the members declared before it.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <span>

namespace velmora {

// The texts of receipt printing on this computer: the printer card, its test receipt, the message
// of a printer that did not print, and the receipt settings page.
struct PrinterTexts
{
    // The failed-print banner's buttons.
    // The printer card.
    static constexpr UiText title{u"الطابعة على هذا الحاسوب", u"Imprimante sur cet ordinateur",
                                  u"Printer on this computer"};
    // The text `none` quotes this label word for word in all three languages, so rename both
    // together.
    static constexpr UiText refresh{u"تحديث القائمة", u"Actualiser la liste", u"Refresh list"};
    // Adjacent literals are joined into one text, so each broken line keeps its trailing space,
    // and only the commas separate the languages. A dropped comma would run two languages
    // together. The quoted choice is the start of askEveryTime, without its bracketed part.
    static constexpr UiText help{
        u"اختر الطابعة الحرارية فتُطبع الوصولات وتذاكر المطبخ وتقرير Z مباشرة دون نافذة. أما «اسألني كل مرة» فتُظهر "
        u"نافذة الطباعة في كل مرة.",
        u"Choisissez l’imprimante thermique : reçus, tickets cuisine et rapport Z s’impriment directement, sans "
        u"fenêtre. « Me demander à chaque fois » ouvre la fenêtre d’impression Windows.",
        u"Choose the thermal printer: receipts, kitchen tickets and the Z report print directly, without a window. "
        u"“Ask me every time” opens the Windows print window."};
    // Both help and autoPrintHelp quote the words before the bracket. If those change, staff would
    // be told to look for a choice that no longer exists under that name.
    static constexpr UiText askEveryTime{u"اسألني كل مرة (تظهر نافذة الطباعة)",
                                         u"Me demander à chaque fois (fenêtre Windows)",
                                         u"Ask me every time (Windows print window)"};
    // Lower case in French and English, as it is a mark to set beside a name and not a sentence.
    static constexpr UiText defaultMark{u"الافتراضية", u"par défaut", u"default"};
    // Each language ends with a colon and a space, ready for a name to be put straight after it.
    // Keep that trailing space when translating.
    static constexpr UiText missing{u"الطابعة المختارة غير موجودة الآن: ", u"L’imprimante choisie est introuvable : ",
                                    u"The chosen printer is not found now: "};
    // The last step names the refresh button by its exact label, so this text follows any change
    // to `refresh`.
    static constexpr UiText none{
        u"لا طابعة مثبّتة على هذا الحاسوب. ثبّت برنامج تشغيل الطابعة ثم اضغط «تحديث القائمة».",
        u"Aucune imprimante installée sur cet ordinateur. Installez le pilote de l’imprimante puis appuyez sur "
        u"« Actualiser la liste ».",
        u"No printer is installed on this computer. Install the printer driver, then press “Refresh list”."};
    static constexpr UiText testButton{u"طباعة تجربة", u"Imprimer un test", u"Print a test"};
    // Promises only that the page was sent, not that paper came out.
    static constexpr UiText testSent{u"أُرسلت صفحة التجربة إلى الطابعة.",
                                     u"La page de test a été envoyée à l’imprimante.",
                                     u"The test page was sent to the printer."};
    // Unlike printFailed, this also asks staff to check the paper.
    static constexpr UiText testFailed{
        u"تعذّرت الطباعة. تأكد أن الطابعة موصولة ومشغّلة وفيها ورق.",
        u"Impression impossible. Vérifiez que l’imprimante est branchée, allumée et contient du papier.",
        u"Printing failed. Check that the printer is connected, on and has paper."};
    // Kept apart from testFailed: a cancelled print is no fault of the printer, so it gives no
    // advice about cables or paper.
    static constexpr UiText testCancelled{u"أُلغيت الطباعة: لم يُرسل شيء إلى الطابعة.",
                                          u"Impression annulée : rien n’a été envoyé à l’imprimante.",
                                          u"Printing was cancelled: nothing was sent to the printer."};

    // The labels printed on the test receipt.
    static constexpr UiText testName{u"تجربة الطابعة", u"Test de l’imprimante", u"Printer test"};
    static constexpr UiText testItem{u"صنف تجربة", u"Article de test", u"Test item"};
    // A label only: the amount is not part of the text.
    static constexpr UiText collect{u"المطلوب تحصيله من الزبون", u"À encaisser auprès du client",
                                    u"To collect from the customer"};
    static constexpr UiText payment{u"الدفع نقداً", u"Paiement en espèces", u"Cash payment"};
    // Offers typing as well as scanning, so the code has to be readable on the ticket beside the
    // QR picture.
    static constexpr UiText qrCaption{u"للسائق: امسح الرمز أو اكتبه في تطبيقك",
                                      u"Pour le livreur : scannez le code ou saisissez-le dans son appli",
                                      u"For the driver: scan the code or type it in the driver app"};
    static constexpr UiText codeLabel{u"رمز الاستلام", u"Code de retrait", u"Pickup code"};

    // A ticket that the printer did not print: our own words, never a browser's.
    static constexpr UiText printFailed{u"لم تطبع الطابعة: تأكد أنها مشغّلة وموصولة.",
                                        u"L’imprimante n’a pas imprimé : vérifiez qu’elle est allumée et connectée.",
                                        u"The printer did not print: check that it is on and connected."};
    // A ticket longer than the printer takes.
    static constexpr UiText tooLong{u"الوصل أطول من أن يُطبع.", u"Le ticket est trop long pour être imprimé.",
                                    u"The ticket is too long to print."};

    // The receipt settings page.
    static constexpr UiText receiptSettingsTitle{u"إعدادات الوصل", u"Réglages du ticket", u"Receipt settings"};
    static constexpr UiText autoPrint{u"طباعة الوصل تلقائياً عند القبول",
                                      u"Imprimer le ticket automatiquement à l’acceptation",
                                      u"Print the receipt automatically on accept"};
    // Says the printer is chosen "below", which holds only while the printer choice sits under
    // this setting on the page. It also quotes the start of askEveryTime.
    static constexpr UiText autoPrintHelp{
        u"يُطبع الوصل عند كل قبول على الطابعة المختارة أدناه، أو تُفتح نافذة الطباعة إن اخترت «اسألني كل مرة». "
        u"فعّلها إن كانت عندك طابعة وصل.",
        u"Le ticket s’imprime à chaque acceptation sur l’imprimante choisie ci-dessous, ou la fenêtre d’impression "
        u"s’ouvre si vous avez choisi « Me demander à chaque fois ». Activez-la si vous avez une imprimante de tickets.",
        u"The receipt prints on every accept on the printer chosen below, or the print window opens if you chose "
        u"“Ask me every time”. Turn it on if you have a receipt printer."};
    static constexpr UiText paperWidth{u"عرض الورق", u"Largeur du papier", u"Paper width"};

    // Every text under its name, for checks of the whole table.
    static constexpr KeyedText rows[] = {
        {u"title", title},
        {u"refresh", refresh},
        {u"help", help},
        {u"askEveryTime", askEveryTime},
        {u"defaultMark", defaultMark},
        {u"missing", missing},
        {u"none", none},
        {u"testButton", testButton},
        {u"testSent", testSent},
        {u"testFailed", testFailed},
        {u"testCancelled", testCancelled},
        {u"testName", testName},
        {u"testItem", testItem},
        {u"collect", collect},
        {u"payment", payment},
        {u"qrCaption", qrCaption},
        {u"codeLabel", codeLabel},
        {u"printFailed", printFailed},
        {u"tooLong", tooLong},
        {u"receiptSettingsTitle", receiptSettingsTitle},
        {u"autoPrint", autoPrint},
        {u"autoPrintHelp", autoPrintHelp},
        {u"paperWidth", paperWidth},
    };
    // The span takes its length from the array, 23 entries now, and stays valid for the whole run
    // because `rows` is static. A text declared above but not added to `rows` still compiles, yet
    // checks that walk this table never see it.
    static std::span<const KeyedText> table() { return rows; }
};

} // namespace velmora
