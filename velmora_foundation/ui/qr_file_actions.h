#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace velmora {

struct UiText;

// What a page's QR code actions tell the user, in notices keyed `noticeKey` over the page.
struct QrActionTexts
{
    // Saving and printing files is not offered in this run.
    const UiText& notOffered;
    // No code could be drawn or captured, or the file was not written.
    const UiText& failed;
    // No browser took the print page.
    const UiText& printFailed;
    QString noticeKey;
    // The tag of the debug console's line about a code too long to draw.
    QString logTag;
};

// The print and save actions of a QR code (an invitation poster, the tables' stickers). Where this
// run cannot save or print files (canExportFiles) each only says so. None of them throws.

// Prints the page that `makeHtml` writes through the browser (openPrintablePage, which offers to save
// it as `fileName` when no browser takes it). A link too long for any QR code (makeHtml throws
// QrError) prints nothing and says `failed`.
QCoro::Task<> printQrPage(QWidget* context, std::function<QString()> makeHtml, QString fileName, QrActionTexts texts,
                          QString language);

// Saves the PNG of the QR view keyed `captureKey` as `fileName` where the user chooses. No image or a
// failed write says `failed`; so does a cancelled dialog when `cancelFails`, which otherwise says
// nothing.
QCoro::Task<> saveQrImage(QWidget* context, QString captureKey, QString fileName, QrActionTexts texts, QString language,
                          bool cancelFails);

} // namespace velmora
