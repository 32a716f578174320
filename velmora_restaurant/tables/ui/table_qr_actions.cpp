#include "velmora_restaurant/tables/ui/table_qr_actions.h"

#include "velmora_foundation/core/images/qr_error.h"
#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/printable_page.h"
#include "velmora_foundation/ui/qr_view.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"
#include "velmora_restaurant/tables/domain/table_qr_file_name.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/tables_dialogs.h"

#include <QWidget>

namespace velmora {

namespace {

void notice(QWidget* context, const UiText& text, const QString& language)
{
    Notice::show(context, text.pick(language), QString::fromLatin1(kTablesNoticeKey));
}

bool shown(const QPointer<QWidget>& widget)
{
    return widget && widget->isVisible();
}

QString stickerLanguage(const QString& language)
{
    return language == u"fr" || language == u"en" ? language : QStringLiteral("ar");
}

} // namespace

QCoro::Task<> printStickers(QWidget* context, QString restaurantName, QList<DineTable> tables, QString language)
{
    const QPointer<QWidget> guard(context);
    if (!isWindowsApp()) {
        notice(context, tables_texts::testRun, language);
        co_return;
    }
    StickerSheet sheet;
    sheet.ink = QStringLiteral("#16254f");
    sheet.languageCode = stickerLanguage(language);
    sheet.muted = QStringLiteral("#4c5b85");
    sheet.paper = QStringLiteral("#ffffff");
    sheet.restaurantName = restaurantName;
    sheet.scanText = tables_texts::stickerScan.pick(language);
    sheet.tableText = tables_texts::stickerTable.pick(language);
    for (const DineTable& table : tables)
        sheet.stickers.append(StickerData{table.label, table.qrUrl});
    QString html;
    try {
        html = stickersHtml(sheet);
    } catch (const QrError&) {
        // A link too long for any QR code.
        notice(context, tables_texts::failed, language);
        co_return;
    }
    auto printing =
        openPrintablePage(guard, html, QStringLiteral("velmora-table-stickers.html"),
                          tables_texts::printFailed.pick(language), QString::fromLatin1(kTablesNoticeKey), language);
    co_await std::move(printing);
}

QCoro::Task<> downloadTableQr(QWidget* context, QString captureKey, QString label, QString language)
{
    const QPointer<QWidget> guard(context);
    if (!isWindowsApp()) {
        notice(context, tables_texts::testRun, language);
        co_return;
    }
    auto saving = saveQrPng(captureKey, tableQrFileName(label), language);
    const QrPngSaved outcome = co_await std::move(saving);
    // A cancelled save dialog counts as a failed download here.
    if (guard && outcome != QrPngSaved::saved)
        notice(guard, tables_texts::failed, language);
}

QCoro::Task<> addTableFrom(QWidget* context, QPointer<TablesController> controller, QString language)
{
    const QPointer<QWidget> guard(context);
    auto asking = askNewTable(context, language);
    const std::optional<NewTable> typed = co_await std::move(asking);
    if (!typed || !shown(guard) || !controller)
        co_return;
    auto adding = controller->addTable(typed->label, typed->seats, typed->section);
    const bool added = co_await std::move(adding);
    if (!added && shown(guard) && controller)
        showTablesError(guard, *controller, language);
}

QCoro::Task<> replaceTableCode(QWidget* context, QPointer<TablesController> controller, QString tableId,
                               QString language)
{
    const QPointer<QWidget> guard(context);
    auto asking = confirmReplaceCode(context, language);
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !guard || !controller)
        co_return;
    auto rotating = controller->rotate(tableId);
    const std::optional<QString> url = co_await std::move(rotating);
    if (!url && shown(guard) && controller)
        showTablesError(guard, *controller, language);
}

void showTablesError(QWidget* context, TablesController& controller, const QString& language)
{
    const UiText* text = &tables_texts::failed;
    switch (controller.error()) {
    case TablesError::exists:
        text = &tables_texts::exists;
        break;
    case TablesError::inProgress:
        text = &tables_texts::inProgress;
        break;
    case TablesError::forbidden:
        text = &tables_texts::noAccess;
        break;
    case TablesError::planLocked:
        text = &words::errorPlanLocked;
        break;
    default:
        break;
    }
    notice(context, *text, language);
    controller.clearError();
}

} // namespace velmora
