/*
 * Builds the HTML that the ticket tests feed to the parser and the renderer. ticketHtml puts the
 * head and end from PrintDocs around any body, and receiptBody supplies a full delivery receipt
 * for it in Arabic or French. The two take their language separately, so a caller passes the same
 * one to both to get a matching direction and text.
 */
#pragma once

#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"

#include <QString>

namespace velmora::test {

// The payload of the hand-over QR code of the fixture receipts.
inline QString fixtureQrPayload()
{
    // Ends in the same KINV86 that receiptBody prints as the pickup code, so the two should be
    // changed together.
    return QStringLiteral("VELMORA-HANDOVER-1042-KINV86");
}

// A ticket document with the head of the server documents around `body`.
inline QString ticketHtml(const QString& lang, int widthMm, const QString& body, const QString& title = "#1042")
{
    // The title is escaped by the head, but the body goes in as it is, so a caller escapes its own
    // data first. The width ends up in the page rule, from which the parser reads it back.
    return PrintDocs::head(lang, title, widthMm) + body + PrintDocs::end();
}

// A delivery receipt using every class of the vocabulary, in Arabic or French, with its logo at
// `logoUrl`.
inline QString receiptBody(const QString& lang, const QString& logoUrl = QStringLiteral("logo.png"))
{
    // Only exactly "ar" selects Arabic; any other language gets the French texts and the unit DA.
    const bool ar = lang == QLatin1String("ar");
    const QString unit = ar ? QStringLiteral("دج") : QStringLiteral("DA");
    // Amounts skip the escaping because they consist of fixed digits and the unit, with nothing in
    // them that HTML would read as markup.
    auto amount = [&](const char* value) { return QString::fromUtf8(value) + u' ' + unit; };
    // Picks the text by language and escapes it. The receipt relies on this: the restaurant's name
    // holds angle brackets and the note holds quotes, and both must print as text.
    auto t = [&](const char* arText, const char* frText) {
        return PrintDocs::esc(QString::fromUtf8(ar ? arText : frText));
    };
    // The figures agree with each other: 1 800 + 450 = 2 250, plus 150 for delivery makes 2 400,
    // which the box and the collect block repeat. The one blank between the two tags is deliberate
    // content, since the parser keeps a space between inline elements. The default logo address
    // has no scheme, so fetching it sends no request.
    return QStringLiteral("<img class=\"logo\" src=\"") + PrintDocs::esc(logoUrl) + QStringLiteral("\" alt=\"\">") +
           QStringLiteral("<div class=\"no\">#1042</div>") + QStringLiteral("<div class=\"name\">") +
           t("مطعم البهجة <الجزائر>", "Restaurant El Bahdja <Alger>") + QStringLiteral("</div><div class=\"meta\">") +
           t("توصيل", "Livraison") +
           QStringLiteral(" · <span class=\"ltr\">12:45</span></div><div class=\"meta big\">") + t("أمين", "Amine") +
           QStringLiteral("</div><div class=\"meta ltr\">0555 12 34 56</div><div class=\"meta\"><span class=\"tag\">") +
           t("طلب عبر التطبيق", "En ligne") + QStringLiteral("</span> <span class=\"tag\">") + t("عاجل", "Urgent") +
           QStringLiteral("</span></div><hr><div class=\"st\">") + t("الشواء", "Grill") +
           QStringLiteral("</div><div class=\"line\"><span class=\"q\">2×</span><span class=\"n\">") +
           t("كسكس ملكي", "Couscous royal") + QStringLiteral("<small>") + t("كبير", "Grande") +
           QStringLiteral("</small><small>") + t("بدون فلفل حار", "Sans piment") +
           QStringLiteral("</small></span><span class=\"p\">") + amount("1 800") +
           QStringLiteral("</span></div><div class=\"line\"><span class=\"q\">1×</span><span class=\"n\">") +
           t("شوربة فريك", "Chorba frik") + QStringLiteral("</span><span class=\"p\">") + amount("450") +
           QStringLiteral("</span></div><hr><div class=\"row\"><span>") + t("المجموع الفرعي", "Sous-total") +
           QStringLiteral("</span><span class=\"ltr\">") + amount("2 250") +
           QStringLiteral("</span></div><div class=\"row\"><span>") + t("التوصيل", "Livraison") +
           QStringLiteral("</span><span class=\"ltr\">") + amount("150") +
           QStringLiteral("</span></div><div class=\"row b\"><span>") + t("المجموع", "Total") +
           QStringLiteral("</span><span class=\"ltr\">") + amount("2 400") +
           QStringLiteral("</span></div><div class=\"note\">") +
           t("ملاحظة: اطرقوا الباب مرتين \"شكراً\"", "Note : sonner deux fois \"merci\"") +
           QStringLiteral("</div><div class=\"box\"><div class=\"l\">") + t("المطلوب تحصيله", "À encaisser") +
           QStringLiteral("</div><div class=\"v\">") + amount("2 400") +
           QStringLiteral("</div></div><div class=\"qr\">") +
           qrSvg(fixtureQrPayload(), QStringLiteral("#fff"), QStringLiteral("#000")) +
           QStringLiteral("</div><div class=\"cap\">") +
           t("للسائق: امسح الرمز أو اكتبه في تطبيقك", "Pour le livreur : scannez le code") +
           QStringLiteral("</div><div class=\"codelabel\">") + t("رمز الاستلام", "Code de retrait") +
           QStringLiteral("</div><div class=\"code ltr\">KINV86</div><div class=\"collect\"><div class=\"l\">") +
           t("المطلوب تحصيله من الزبون", "À encaisser auprès du client") +
           QStringLiteral("</div><div class=\"v ltr-v\">") + amount("2 400") +
           QStringLiteral("</div><div class=\"meta\">") + t("الدفع نقداً", "Paiement en espèces") +
           QStringLiteral("</div></div><div class=\"foot\">") + t("شكراً لزيارتكم", "Merci de votre visite") +
           QStringLiteral("</div><div class=\"brand\">Velmora</div>");
}

} // namespace velmora::test
