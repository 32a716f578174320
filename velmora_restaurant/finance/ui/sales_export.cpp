/*
 * Turns the sales report on screen into a CSV file or a printable page. Each entry point first
 * checks that files can be exported, then builds the whole document from the report and hands it
 * to a coroutine launched under the finance log tag. The coroutines save or open the finished
 * content and use the same notice key for their messages, so saveCsv() and openPrintable() may
 * return before the outcome is known.
 */
#include "velmora_restaurant/finance/ui/sales_export.h"

#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/printable_page.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/domain/report_doc.h"
#include "velmora_restaurant/finance/domain/report_file_name.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"

#include <QPointer>
#include <QWidget>

namespace velmora::sales_export {

namespace {

void tell(QWidget* anchor, const QString& languageCode, const UiText& text)
{
    Notice::show(anchor, text.pick(languageCode), QString::fromLatin1(noticeKey));
}

// The parameters are taken by value because they must live on in the coroutine while the save is
// pending. `languageCode` is passed on without a move, as the message afterwards still needs it.
QCoro::Task<> save(QPointer<QWidget> anchor, QString fileName, QByteArray bytes, QString languageCode)
{
    auto saving = saveBytes(std::move(fileName), std::move(bytes), languageCode);
    const SaveOutcome outcome = co_await std::move(saving);
    // The widget may have been destroyed during the wait; with no anchor left there is nowhere to
    // show a message.
    if (!anchor)
        co_return;
    if (outcome == SaveOutcome::saved)
        tell(anchor, languageCode, sales_texts::downloaded);
    else if (outcome == SaveOutcome::failed)
        tell(anchor, languageCode, sales_texts::downloadFailed);
}

// The failure text and the notice key go along with the page, so this coroutine shows no message
// itself.
QCoro::Task<> print(QPointer<QWidget> anchor, QString html, QString fileName, QString languageCode)
{
    auto printing =
        openPrintablePage(anchor, std::move(html), std::move(fileName), sales_texts::printFailed.pick(languageCode),
                          QString::fromLatin1(noticeKey), languageCode);
    co_await std::move(printing);
}

} // namespace

// Only the exact group "week" gives the week heading; another value, an empty one included, gives
// the day heading. The designated initialisers must follow the field order of SalesExportLabels.
SalesExportLabels labels(const QString& code, const QString& group)
{
    return {.period = (group == u"week" ? sales_texts::weekStart : sales_texts::day).pick(code),
            .orders = sales_texts::orders.pick(code),
            .sales = sales_texts::sales.pick(code),
            .delivery = typeLabel(code, QStringLiteral("DELIVERY")),
            .pickup = typeLabel(code, QStringLiteral("PICKUP")),
            .table = typeLabel(code, QStringLiteral("TABLE")),
            .total = sales_texts::total.pick(code),
            .avg = sales_texts::averageOrder.pick(code),
            .rejected = sales_texts::rejected.pick(code),
            .cancelled = sales_texts::cancelled.pick(code),
            .topItems = sales_texts::topItems.pick(code),
            .quantity = sales_texts::quantity.pick(code),
            .item = sales_texts::item.pick(code),
            .note = sales_texts::note.pick(code)};
}

void saveCsv(QWidget* anchor, const SalesReport& report, const QString& languageCode)
{
    if (!canExportFiles()) {
        tell(anchor, languageCode, sales_texts::exportUnavailable);
        return;
    }
    // The CSV is built here, before the coroutine starts, so the task holds finished bytes and
    // never the reference to `report`.
    launchTask(save(anchor, salesFileName(report.from, report.to),
                    salesCsv(report, labels(languageCode, report.group), languageCode), languageCode),
               kFinanceLogTag, anchor);
}

void openPrintable(QWidget* anchor, const SalesReport& report, const QString& languageCode, const QString& restaurant)
{
    if (!canExportFiles()) {
        tell(anchor, languageCode, sales_texts::exportUnavailable);
        return;
    }
    const QString unit = currencyUnit(languageCode);
    // Bare amounts: the page keeps them left to right itself.
    const auto amount = [&unit](qint64 minor) { return formatDinarAmount(minor) + u' ' + unit; };
    // The page is finished within this call, so `amount` may hold `unit` by reference.
    const QString html = salesReportHtml(report, amount, labels(languageCode, report.group), languageCode,
                                         report.from + QStringLiteral(" → ") + report.to, restaurant,
                                         sales_texts::reportTitle.pick(languageCode));
    launchTask(print(anchor, html,
                     reportFileBase(QStringLiteral("velmora-sales"), report.from, report.to) + QStringLiteral(".html"),
                     languageCode),
               kFinanceLogTag, anchor);
}

} // namespace velmora::sales_export
