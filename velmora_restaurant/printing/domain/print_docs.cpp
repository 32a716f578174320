/*
 * Builds the opening of a printable HTML ticket and prepares data text for use inside it. head
 * joins the escaped language and title with the direction and the style sheet; the caller then
 * adds the blocks and closes the document with end. No function keeps state, so each result
 * depends on the arguments alone.
 */
#include "velmora_restaurant/printing/domain/print_docs.h"

namespace velmora {

QString PrintDocs::validText(QString text)
{
    const qsizetype size = text.size();
    // One code unit is swapped for one other, so the length taken beforehand stays right
    // throughout.
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        // A high surrogate directly followed by a low one is a valid pair, and both are stepped
        // over. The bound check keeps a high surrogate at the very end from reading past the text.
        // For example, D83D DE00 stays as it is, while D83D followed by "a" becomes U+FFFD and
        // "a".
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        // A low surrogate gets here only when no high one stands before it, since pairs skip it
        // above.
        text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

QString PrintDocs::esc(QString text)
{
    text = validText(std::move(text));
    // "&" first, so that the entities written afterwards are not escaped again.
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    // The apostrophe is left alone, so an escaped text belongs in element content or in attributes
    // written with double quotes, as head does.
    text.replace(u'"', QStringLiteral("&quot;"));
    return text;
}

QString PrintDocs::dir(const QString& lang)
{
    // The comparison is exact: "ar" gives "rtl", while "AR" or "ar-SA" would give "ltr".
    return lang == QLatin1String("ar") ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

QString PrintDocs::style(int widthMm)
{
    const bool narrow = widthMm < 80;
    const QString w = QString::number(widthMm);
    // The body takes the paper width less the 4 mm page margin on both sides: 80 gives 72 mm and
    // 58 gives 50 mm. A change of the margin in the "@page" rule must change this 8 too.
    const QString body = QString::number(widthMm - 8);
    // The ".no" size is in pixels and the QR width below in millimetres: 80 mm paper gets 56 px
    // and 40 mm, 58 mm paper gets 44 px and 34 mm, which fits its 50 mm body.
    const QString number = narrow ? QStringLiteral("44") : QStringLiteral("56");
    const QString qr = narrow ? QStringLiteral("34") : QStringLiteral("40");
    return QStringLiteral("@page{size:") + w + QStringLiteral("mm auto;margin:4mm}") +
           QStringLiteral("*{box-sizing:border-box}"
                          "html,body{margin:0;background:#fff;color:#000;font-family:Cairo,Tahoma,Arial,sans-serif;"
                          "-webkit-print-color-adjust:exact}") +
           QStringLiteral("body{width:") + body + QStringLiteral("mm;font-size:12px;line-height:1.35}") +
           QStringLiteral(".ltr{direction:ltr;unicode-bidi:isolate}") +
           // An amount reads in the document's direction, as on the screens (its figures isolated
           // inside it), and never breaks between its figures and its unit.
           QStringLiteral(".amt{unicode-bidi:isolate;white-space:nowrap}") +
           QStringLiteral(".no{text-align:center;font-weight:900;font-size:") + number +
           QStringLiteral("px;line-height:1.05;direction:ltr}") +
           QStringLiteral(".name{text-align:center;font-weight:800;font-size:15px;margin-top:4px}"
                          ".meta{text-align:center;font-size:11px}"
                          ".logo{display:block;margin:0 auto 4px;max-width:34mm;max-height:18mm}"
                          "hr{border:0;border-top:1.5px dashed #000;margin:7px 0}"
                          ".line{display:flex;gap:6px;margin:4px 0;align-items:flex-start}"
                          ".q{font-weight:800;min-width:22px}"
                          ".n{flex:1;font-weight:700}"
                          ".n small{display:block;font-weight:400;font-size:10.5px}"
                          ".p{font-weight:700;white-space:nowrap;unicode-bidi:isolate}"
                          ".row{display:flex;justify-content:space-between;gap:6px}"
                          ".row.b{font-weight:800;font-size:14px}"
                          ".box{border:2.5px solid #000;border-radius:6px;padding:6px 8px;margin:8px 0;"
                          "text-align:center}"
                          ".box .l{font-weight:800;font-size:12px}"
                          ".box .v{font-weight:900;font-size:24px;line-height:1.2;direction:ltr}"
                          ".box .v.amt{direction:inherit}"
                          ".note{border:1px solid #000;padding:4px 6px;margin:5px 0;font-weight:700;"
                          "font-size:11.5px}"
                          ".tag{display:inline-block;border:1.5px solid #000;border-radius:4px;padding:0 5px;"
                          "font-weight:800;font-size:11px}"
                          ".big{font-size:17px;font-weight:900}") +
           QStringLiteral(".qr{width:") + qr + QStringLiteral("mm;margin:0 auto}") +
           QStringLiteral(".qr svg{width:100%;height:auto;display:block}"
                          ".cap{text-align:center;font-size:10.5px;margin-top:3px}"
                          ".code{text-align:center;font-weight:900;font-size:26px;letter-spacing:4px;direction:ltr}"
                          ".foot{text-align:center;font-size:10.5px;margin-top:8px;font-weight:700}"
                          ".st{font-weight:900;font-size:14px;border-bottom:2px solid #000;margin:8px 0 3px}");
}

// The title must arrive unescaped, or its entities would be escaped a second time. The direction
// and the style sheet go in as they are, since one is a fixed word and the other is built from
// fixed text and numbers.
QString PrintDocs::head(const QString& lang, const QString& title, int widthMm)
{
    // The language code is ours ("ar", "fr", "en"); it is escaped all the same, which leaves those
    // codes unchanged but keeps any other text inside its attribute.
    return QStringLiteral("<!doctype html><html lang=\"") + esc(lang) + QStringLiteral("\" dir=\"") + dir(lang) +
           QStringLiteral("\"><head><meta charset=\"utf-8\"><title>") + esc(title) + QStringLiteral("</title><style>") +
           style(widthMm) + QStringLiteral("</style></head><body>");
}

} // namespace velmora
