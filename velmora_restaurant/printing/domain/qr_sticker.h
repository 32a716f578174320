#pragma once

#include <QList>
#include <QString>

namespace velmora {

// One table sticker: the table's label and the URL its code carries.
struct StickerData
{
    QString label;
    QString qrUrl;
};

// Everything a sheet of table stickers is made from. Colours are CSS colour texts ("#16254f").
// `tableText` is a template in which "{label}" stands for each table's label.
struct StickerSheet
{
    QString ink;
    QString languageCode;
    QString muted;
    QString paper;
    QString restaurantName;
    QString scanText;
    QList<StickerData> stickers;
    QString tableText;
};

// The QR code of the text as one line of SVG: a light square of (size + 2 × quiet) modules and one
// path of dark horizontal runs, "M x yhnv1h-nz" each. Printed receipts read these runs back, so
// the form is fixed to the byte. The colours are written unchanged; a colour that is not a plain CSS
// colour (hex, keyword or functional notation) is refused with QrError, as is a negative quiet zone.
// QrError from qrMatrix (a text too long) passes through.
QString qrSvg(const QString& text, const QString& light, const QString& dark, int quiet = 2);

// The printable HTML of table stickers: one A6 page per sticker with the restaurant's name, the
// table's text, its QR code, the scan text and the brand. Texts are HTML-escaped; colours are checked
// as in qrSvg. Throws QrError when a colour is refused or a sticker's URL cannot be encoded.
QString stickersHtml(const StickerSheet& sheet);

} // namespace velmora
