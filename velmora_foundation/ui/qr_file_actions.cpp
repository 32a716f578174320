/*
 * Runs the print and save actions of a QR code and turns their failures into notices over the
 * page. Each first checks that files can be exported, then awaits the work. Printing leaves a
 * browser's refusal to openPrintablePage, which shows its own notice, while saving reports its
 * outcome here.
 */
#include "velmora_foundation/ui/qr_file_actions.h"

#include "velmora_foundation/core/images/qr_error.h"
#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/printable_page.h"
#include "velmora_foundation/ui/qr_view.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace velmora {

namespace {

void tell(QWidget* context, const QrActionTexts& texts, const UiText& text, const QString& language)
{
    Notice::show(context, text.pick(language), texts.noticeKey);
}

} // namespace

// `texts` is copied into the frame, but its UiText members are references, so what they refer to
// must outlive the coroutine. makeHtml runs before the first suspension.
QCoro::Task<> printQrPage(QWidget* context, std::function<QString()> makeHtml, QString fileName, QrActionTexts texts,
                          QString language)
{
    const QPointer<QWidget> guard(context);
    if (!canExportFiles()) {
        tell(context, texts, texts.notOffered, language);
        co_return;
    }
    QString html;
    try {
        html = makeHtml();
    } catch (const QrError& error) {
        // A link too long for any QR code.
        qDebug().noquote() << texts.logTag << "print page not made:" << error.what();
        tell(context, texts, texts.failed, language);
        co_return;
    }
    auto printing = openPrintablePage(guard, std::move(html), std::move(fileName), texts.printFailed.pick(language),
                                      texts.noticeKey, language);
    // The result is dropped because a page that no browser took has already been reported.
    co_await std::move(printing);
}

QCoro::Task<> saveQrImage(QWidget* context, QString captureKey, QString fileName, QrActionTexts texts, QString language,
                          bool cancelFails)
{
    const QPointer<QWidget> guard(context);
    if (!canExportFiles()) {
        tell(context, texts, texts.notOffered, language);
        co_return;
    }
    auto saving = saveQrPng(std::move(captureKey), std::move(fileName), language);
    const QrPngSaved outcome = co_await std::move(saving);
    // A saved file says nothing, and a missing capture or failed write says `failed`. A cancelled
    // dialog counts as a failure just when `cancelFails` is set. With the page gone there is
    // nowhere to show a notice.
    if (guard && outcome != QrPngSaved::saved && (cancelFails || outcome != QrPngSaved::cancelled))
        tell(guard, texts, texts.failed, language);
}

} // namespace velmora
