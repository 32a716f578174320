/*
 * Carries out the actions of the tables page that take time: printing stickers, saving a code's
 * image, adding a table and replacing a table's code. The first two prepare their input and hand
 * it to shared file helpers, with the texts from fileTexts. The other two ask in a dialog, await
 * the controller and pass a failure to showTablesError. Page and controller may be destroyed
 * during any wait, so both are held in QPointers and tested again after each one.
 */
#include "velmora_restaurant/tables/ui/table_qr_actions.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/qr_file_actions.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"
#include "velmora_restaurant/tables/domain/table_qr_file_name.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"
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

// False for a destroyed widget and also for one whose parent is hidden, so no notice appears for a
// page the user has left.
bool shown(const QPointer<QWidget>& widget)
{
    return widget && widget->isVisible();
}

QrActionTexts fileTexts()
{
    return {tables_texts::testRun, tables_texts::failed, tables_texts::printFailed,
            QString::fromLatin1(kTablesNoticeKey), kTablesLogTag};
}

QString stickerLanguage(const QString& language)
{
    // Languages other than French and English fall back to Arabic: "fr" stays "fr", while "de"
    // becomes "ar".
    return language == u"fr" || language == u"en" ? language : QStringLiteral("ar");
}

} // namespace

QCoro::Task<> printStickers(QWidget* context, QString restaurantName, QList<DineTable> tables, QString language)
{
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
    // The closure holds its own copy of the sheet, because the page may be built after this
    // function has returned its task.
    return printQrPage(
        context, [sheet] { return stickersHtml(sheet); }, QStringLiteral("velmora-table-stickers.html"), fileTexts(),
        language);
}

QCoro::Task<> downloadTableQr(QWidget* context, QString captureKey, QString label, QString language)
{
    // A cancelled save dialog counts as a failed download here.
    return saveQrImage(context, captureKey, tableQrFileName(label), fileTexts(), language, true);
}

QCoro::Task<> addTableFrom(QWidget* context, QPointer<TablesController> controller, QString language)
{
    const QPointer<QWidget> guard(context);
    auto asking = askNewTable(context, language);
    const std::optional<NewTable> typed = co_await std::move(asking);
    // Cancelling and unreadable input both arrive as no value. A page hidden in the meantime also
    // ends here, before anything is added.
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
    // Asks only that the page still exists, not that it is visible: a confirmed replacement goes
    // ahead on a hidden page, and visibility matters just for the error notice below.
    if (!confirmed || !guard || !controller)
        co_return;
    auto rotating = controller->rotate(tableId);
    const std::optional<QString> url = co_await std::move(rotating);
    if (!url && shown(guard) && controller)
        showTablesError(guard, *controller, language);
}

void showTablesError(QWidget* context, TablesController& controller, const QString& language)
{
    // Errors without a case of their own keep this general text.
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
    // Cleared last, because the switch above still has to read it.
    controller.clearError();
}

} // namespace velmora
