/*
 * Draws a text as a QR code in SVG and lays out printable A6 stickers around such codes. qrSvg
 * checks its arguments, takes the module matrix from qrMatrix and writes the dark modules as a
 * single path. stickersHtml checks the sheet's colours, escapes its texts, builds the style rules
 * and adds one section per sticker, calling qrSvg for its code. A refused colour or a negative
 * quiet zone ends the work with a QrError instead of a partial result.
 */
#include "velmora_restaurant/printing/domain/qr_sticker.h"

#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_foundation/core/images/qr_error.h"
#include "velmora_foundation/core/images/qr_matrix.h"

#include <QRegularExpression>

namespace velmora {

namespace {

// A sticker's code keeps the four modules of light margin that readers need around it.
constexpr int kStickerQuiet = 4;

// Colours are written into attributes and style rules as they stand, so only texts that cannot leave
// their place are accepted: "#" with 3, 4, 6 or 8 hex digits, a keyword, or rgb()/hsl() with plain arguments.
const QString& checkedColour(const QString& colour)
{
    // Static, so the expression is built once for all calls. Five hex digits match no alternative,
    // while a keyword is checked for its letters only, not against a list of colour names.
    static const QRegularExpression kCssColour(QStringLiteral("^(?:#(?:[0-9A-Fa-f]{3,4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})|"
                                                              "[A-Za-z]+|(?:rgba?|hsla?)\\([0-9A-Za-z.,%/ +-]*\\))$"));
    if (!kCssColour.match(colour).hasMatch())
        throw QrError(QrError::Reason::InvalidArgument, QStringLiteral("Not a CSS colour: \"%1\".").arg(colour));
    // Hands back the argument itself, not a copy, so the result lasts only as long as the caller's
    // string.
    return colour;
}

} // namespace

QString qrSvg(const QString& text, const QString& light, const QString& dark, int quiet)
{
    if (quiet < 0)
        throw QrError(QrError::Reason::InvalidArgument, QStringLiteral("A quiet zone cannot be negative."));
    checkedColour(light);
    checkedColour(dark);

    const QrMatrix matrix = qrMatrix(text);
    const qint64 size = matrix.size();
    const qint64 q = quiet;
    // The margin counts on both sides: 21 modules with a quiet zone of 4 give a side of 29. The
    // 64-bit values keep the doubling from overflowing for a large quiet zone.
    const qint64 side = size + 2 * q;

    QString runs;
    for (qint64 i = 0; i < size; ++i) {
        const QList<bool>& row = matrix.at(i);
        qint64 j = 0;
        while (j < size) {
            if (!row.at(j)) {
                ++j;
                continue;
            }
            // Neighbouring dark modules of a row merge into one rectangle a module high, which
            // keeps the path short. With a quiet zone of 4, dark modules 0 to 6 in row 0 give a
            // length of 7 and the text "M4 4h7v1h-7z".
            qint64 k = j;
            while (k < size && row.at(k))
                ++k;
            const QString n = QString::number(k - j);
            runs += u'M' + QString::number(q + j) + u' ' + QString::number(q + i) + u'h' + n + QStringLiteral("v1h-") +
                    n + u'z';
            // k stands on a light module or at the row's end and is at least j + 1, so the loop
            // always moves on.
            j = k;
        }
    }

    const QString s = QString::number(side);
    // One viewBox unit is one module, so the code scales to whatever box holds it. The light
    // rectangle covers the whole side, margin included, and comes before the path so that the dark
    // modules are painted over it.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ") + s + u' ' + s +
           QStringLiteral("\" shape-rendering=\"crispEdges\"><rect width=\"") + s + QStringLiteral("\" height=\"") + s +
           QStringLiteral("\" fill=\"") + light + QStringLiteral("\"/><path d=\"") + runs +
           QStringLiteral("\" fill=\"") + dark + QStringLiteral("\"/></svg>");
}

QString stickersHtml(const StickerSheet& sheet)
{
    const QString& ink = checkedColour(sheet.ink);
    const QString& muted = checkedColour(sheet.muted);
    const QString& paper = checkedColour(sheet.paper);
    const QString dir = sheet.languageCode == QLatin1String("ar") ? QStringLiteral("rtl") : QStringLiteral("ltr");
    // The name and the scan text are the same on every sticker, so they are escaped once, outside
    // the loop.
    const QString name = PrintDocs::esc(sheet.restaurantName);
    const QString scan = PrintDocs::esc(sheet.scanText);

    // Each sticker forces a page break after itself except the last, which would otherwise leave
    // an empty page at the end.
    const QString style =
        QStringLiteral("@page{size:A6;margin:8mm}") + QStringLiteral("body{margin:0;background:") + paper +
        QStringLiteral(";font-family:Cairo,Poppins,Arial,sans-serif;color:") + ink + u'}' +
        QStringLiteral(".sticker{box-sizing:border-box;width:100%;min-height:100vh;display:flex;"
                       "flex-direction:column;align-items:center;justify-content:center;text-align:center;"
                       "page-break-after:always;border:3px solid ") +
        ink + QStringLiteral(";border-radius:18px;padding:10mm}") +
        QStringLiteral(".sticker:last-child{page-break-after:auto}") +
        QStringLiteral(".name{font-size:20px;font-weight:700}") +
        QStringLiteral(".table{font-size:34px;font-weight:800;margin:6px 0 10px}") +
        QStringLiteral(".qr{width:70%;max-width:62mm}") +
        QStringLiteral(".qr svg{width:100%;height:auto;display:block}") +
        QStringLiteral(".scan{margin-top:12px;font-size:18px;font-weight:700}") +
        QStringLiteral(".brand{margin-top:6px;font-size:13px;color:") + muted + QStringLiteral(";font-weight:700}");

    QString body;
    // A sheet without stickers still gives a complete document, with an empty body.
    for (const StickerData& sticker : sheet.stickers) {
        // One pass over the template: a label that itself holds "{label}" is not replaced again.
        QString table = sheet.tableText;
        // Fills this sticker's own copy, so the template keeps its placeholder for the next one.
        // Escaping waits until the label is in: escaping the template alone would let a label such
        // as "A&B" through raw.
        table.replace(QStringLiteral("{label}"), sticker.label);
        // The SVG goes in unescaped because it is markup itself; the address appears in it only as
        // modules, not as text. Paper serves as the light colour and ink as the dark one, so the
        // code blends with the page.
        body += QStringLiteral("<section class=\"sticker\"><div class=\"name\">") + name +
                QStringLiteral("</div><div class=\"table\">") + PrintDocs::esc(table) +
                QStringLiteral("</div><div class=\"qr\">") + qrSvg(sticker.qrUrl, paper, ink, kStickerQuiet) +
                QStringLiteral("</div><div class=\"scan\">") + scan +
                QStringLiteral("</div><div class=\"brand\">Velmora</div></section>");
    }

    // The language code goes into an attribute: escaped, so a stray quote cannot end it.
    return QStringLiteral("<!doctype html><html lang=\"") + PrintDocs::esc(sheet.languageCode) +
           QStringLiteral("\" dir=\"") + dir + QStringLiteral("\"><head><meta charset=\"utf-8\"><title>") + name +
           QStringLiteral("</title><style>") + style + QStringLiteral("</style></head><body>") + body +
           QStringLiteral("</body></html>");
}

} // namespace velmora
