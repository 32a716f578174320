/*
 * Builds the HTML of a receipt made on this computer, as one string with its style sheet inside.
 * receiptHtml writes the head, then the blocks from the order number down to the brand line, and
 * closes with PrintDocs::end(). Texts from the data are escaped at the point where they are
 * joined, because div() inserts its content as it stands so that blocks can nest. handoverQrSvg
 * and spacedCode draw the hand-over block here and are also called by the server's delivery
 * receipt, so a change to either shows on both papers.
 */
#include "velmora_restaurant/printing/domain/receipt.h"

#include "velmora_foundation/core/images/qr_error.h"
#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"

namespace velmora::receipt {

namespace {

// The device receipt's own sheet: the first five rules of the server documents, then its own.
QString style(int w)
{
    // Paper below 80 mm gets the small sizes: at 58 the number is 42px high and the QR code 34 mm
    // wide, at 80 they are 52px and 40 mm.
    const bool narrow = w < 80;
    // The body is 8 mm narrower than the paper because the page rule takes a 4 mm margin on each
    // side: 80 gives 72 mm and 58 gives 50 mm. Each arg() binds to the literal just before it, so
    // a piece with a placeholder must stay a literal of its own.
    return QStringLiteral("@page{size:%1mm auto;margin:4mm}").arg(w) + QStringLiteral("*{box-sizing:border-box}") +
           QStringLiteral("html,body{margin:0;background:#fff;color:#000;font-family:Cairo,Tahoma,Arial,sans-serif;"
                          "-webkit-print-color-adjust:exact}") +
           QStringLiteral("body{width:%1mm;font-size:12px;line-height:1.35}").arg(w - 8) +
           QStringLiteral(".ltr{direction:ltr;unicode-bidi:isolate}") +
           QStringLiteral(".amt{unicode-bidi:isolate;white-space:nowrap}") +
           QStringLiteral(".no{text-align:center;font-weight:900;font-size:%1px;line-height:1.05;direction:ltr}")
               .arg(narrow ? 42 : 52) +
           QStringLiteral(".nolabel{text-align:center;font-size:11px;font-weight:700;margin-top:2px}"
                          ".name{text-align:center;font-weight:800;font-size:15px;margin-top:4px}"
                          ".meta{text-align:center;font-size:11px}"
                          "hr{border:0;border-top:1.5px dashed #000;margin:7px 0}"
                          ".line{display:flex;gap:6px;margin:4px 0;align-items:flex-start}"
                          ".q{font-weight:800;min-width:20px}"
                          ".n{flex:1;font-weight:700}"
                          ".n small{display:block;font-weight:400;font-size:10.5px}"
                          ".p{font-weight:700;white-space:nowrap;unicode-bidi:isolate}"
                          ".row{display:flex;justify-content:space-between;gap:6px}"
                          ".row.b{font-weight:800;font-size:13px}"
                          ".collect{border:2.5px solid #000;border-radius:6px;padding:6px 8px;margin:8px 0;"
                          "text-align:center}"
                          ".collect .l{font-weight:800;font-size:12px}"
                          ".collect .v{font-weight:900;font-size:24px;line-height:1.2}"
                          ".note{border:1px solid #000;padding:4px 6px;margin:5px 0;font-weight:700;"
                          "font-size:11.5px}") +
           QStringLiteral(".qr{width:%1mm;margin:0 auto}").arg(narrow ? 34 : 40) +
           QStringLiteral(".qr svg{width:100%;height:auto;display:block}"
                          ".cap{text-align:center;font-size:10.5px;margin-top:3px}"
                          ".codelabel{text-align:center;font-size:10.5px;margin-top:5px}"
                          ".code{text-align:center;font-weight:900;font-size:26px;letter-spacing:4px}"
                          ".brand{text-align:center;font-size:10px;margin-top:8px;font-weight:700}");
}

// The content goes in unescaped, so the caller escapes every text first. This is what lets
// finished markup, such as an inner div or the QR picture, pass through. `cls` may hold several
// class names, as in "v amt".
QString div(const char* cls, const QString& escapedContent)
{
    return QStringLiteral("<div class=\"") + QLatin1String(cls) + QStringLiteral("\">") + escapedContent +
           QStringLiteral("</div>");
}

// Escapes its text itself, so it takes raw text; escaping before the call would print the
// entities. The isolate keeps figures such as the time in left-to-right order inside a
// right-to-left receipt.
QString ltrSpan(const QString& text)
{
    return QStringLiteral("<span class=\"ltr\">") + PrintDocs::esc(text) + QStringLiteral("</span>");
}

// An amount in the document's direction, read as on the screens.
QString amountSpan(const QString& text)
{
    return QStringLiteral("<span class=\"amt\">") + PrintDocs::esc(text) + QStringLiteral("</span>");
}

} // namespace

QString receiptHtml(const ReceiptData& data, QStringView lang, int widthMm)
{
    // The language decides the dir attribute, and the layout follows it without further branches
    // below. The title is the order number, the same text as the first block.
    QString html = QStringLiteral("<!doctype html><html lang=\"") + PrintDocs::esc(lang.toString()) +
                   QStringLiteral("\" dir=\"") + PrintDocs::dir(lang.toString()) +
                   QStringLiteral("\"><head><meta charset=\"utf-8\"><title>") +
                   PrintDocs::esc(QLatin1Char('#') + data.number) + QStringLiteral("</title><style>") + style(widthMm) +
                   QStringLiteral("</style></head><body>");
    html += div("no", PrintDocs::esc(QLatin1Char('#') + data.number));
    html += div("name", PrintDocs::esc(data.restaurantName));
    html += div("meta", PrintDocs::esc(data.typeDetail) + QStringLiteral(" · ") + ltrSpan(data.time));
    html += QStringLiteral("<hr>");
    for (const ReceiptLine& line : data.lines) {
        // Name and details are escaped one by one before the small tags are added around them;
        // escaping the joined string would print the tags as text.
        QString name = PrintDocs::esc(line.name);
        for (const QString& detail : line.details)
            name += QStringLiteral("<small>") + PrintDocs::esc(detail) + QStringLiteral("</small>");
        html += QStringLiteral("<div class=\"line\"><span class=\"q\">") + QString::number(line.quantity) +
                QStringLiteral("×</span><span class=\"n\">") + name + QStringLiteral("</span><span class=\"p\">") +
                PrintDocs::esc(line.price) + QStringLiteral("</span></div>");
    }
    // A note set to the empty text would still draw its frame, so an order without a note must
    // leave the optional unset.
    if (data.note)
        html += div("note", PrintDocs::esc(*data.note));
    html += QStringLiteral("<hr>");
    for (const ReceiptTotal& total : data.totals) {
        html += QStringLiteral("<div class=\"") + (total.bold ? QStringLiteral("row b") : QStringLiteral("row")) +
                QStringLiteral("\"><span>") + PrintDocs::esc(total.label) + QStringLiteral("</span>") +
                amountSpan(total.value) + QStringLiteral("</div>");
    }
    html +=
        div("collect", div("l", PrintDocs::esc(data.collectLabel)) + div("v amt", PrintDocs::esc(data.collectValue)) +
                           div("meta", PrintDocs::esc(data.paymentText)));
    // showsQr() is also the guard for the two dereferences below: payload and code are both set
    // whenever it is true.
    if (data.showsQr()) {
        html += QStringLiteral("<hr>");
        // When no picture can be made, only the picture is left out. The caption and the code
        // still print, so the code can be read out by hand.
        if (const std::optional<QString> qr = handoverQrSvg(*data.qrPayload))
            html += div("qr", *qr);
        html += div("cap", PrintDocs::esc(data.qrCaption));
        html += div("codelabel", PrintDocs::esc(data.codeLabel));
        html += div("code ltr", PrintDocs::esc(spacedCode(*data.code)));
    }
    html += div("brand", QStringLiteral("Velmora"));
    return html + PrintDocs::end();
}

std::optional<QString> handoverQrSvg(const QString& payload)
{
    try {
        // The two colours are plain hex and the quiet zone is not negative, so of the refusals
        // qrSvg lists only the text itself can cause one. With one quiet module on each side, a
        // code of 21 modules becomes a square of 23; the receipt's style then scales it to the
        // width of its block.
        return qrSvg(payload, QStringLiteral("#fff"), QStringLiteral("#000"), 1);
    } catch (const QrError&) {
        // Only QrError becomes "no picture"; any other exception still reaches the caller.
        return std::nullopt;
    }
}

QString spacedCode(const QString& code)
{
    // Any other length is returned as it is, the empty code included, so left(3) and mid(3) always
    // split six characters into two equal halves.
    if (code.size() != 6)
        return code;
    return code.left(3) + QLatin1Char(' ') + code.mid(3);
}

} // namespace velmora::receipt
