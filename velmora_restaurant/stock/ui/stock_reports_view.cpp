/*
 * Shows the stock report of a chosen period and exports it as CSV. current() takes a snapshot of
 * the controller's state, and draw() turns it into a message, a spinner or the full page; the base
 * class's rebuild() joins the two and skips a snapshot equal to the last one. Taps go the other
 * way: they change or reload m_period and then call rebuild(). The period asked for can therefore
 * differ from that of the report on screen, and the marked chip and the export follow the report
 * on screen.
 */
#include "velmora_restaurant/stock/ui/stock_reports_view.h"

#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_csv.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/report_cards.h"
#include "velmora_restaurant/stock/ui/section_states.h"
#include "velmora_restaurant/stock/ui/stock_message.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

StockReportsView::StockReportsView(StockController& controller, LocaleController& locale, const Clock& clock,
                                   QWidget* parent)
    : StockSectionView(controller, locale, QStringLiteral("reports"), parent), m_period(controller, clock)
{
    // Asked for whatever the rights: the platform decides what it answers.
    m_period.load();
    // Called here and not in the base constructor, where current() and draw() would still be pure
    // virtual.
    rebuild();
}

ReportsShown StockReportsView::current() const
{
    const std::optional<StockReport>& report = m_controller->report();
    const StockController::ReportStatus& status = m_controller->reportStatus();
    // With a 7-day report held and 30 days asked for, this is 7 and otherPeriod below is true: the
    // chip of 7 stays marked, and `changing` holds for as long as the status says loading.
    const int held = report ? ReportPeriod::lengthOf(status.from, status.to) : 0;
    // The report's own outcome, not the shared error: the costs loaded beside it clear that one.
    // A reload of the period on screen that fails keeps the report without a word.
    const bool otherPeriod = report && held != m_period.days();
    Shown shown;
    shown.canCost = m_controller->canCost();
    // Without the right the other fields keep their defaults, so a report that arrives later gives
    // an equal snapshot and no redraw.
    if (shown.canCost) {
        shown.report = report;
        // Shown only with a report: the costs coming beside a failed first load change nothing.
        if (report)
            shown.costs = m_controller->costs();
        // With no report any failure is told; with one, only while another period is asked for.
        // Going back to the held period thus drops the message at the next rebuild.
        shown.error = !report || otherPeriod ? status.error : StockError::none;
        shown.days = held;
        shown.changing = otherPeriod && status.loading;
    }
    shown.language = m_locale.locale();
    return shown;
}

void StockReportsView::draw(const Shown& shown)
{
    const InvStrings strings(shown.language);
    // The right is tested before the report: current() leaves the report empty for such a user,
    // and the next test would show a spinner that never ends.
    if (!shown.canCost) {
        showMessage(strings(u"rp_hidden"), hiddenKey, false, shown.language);
        return;
    }
    if (!shown.report) {
        if (shown.error == StockError::none)
            m_section.showLoading();
        else
            showMessage(stockErrorText(strings, shown.error), errorKey, true, shown.language);
        return;
    }
    m_section.showContent(makeContent(shown));
}

void StockReportsView::showMessage(const QString& text, const char* key, bool retry, const QString& language)
{
    std::function<void()> onRetry;
    if (retry) {
        // The callback is handed to another widget, so it holds a guarded pointer, which turns
        // null when the view is destroyed.
        QPointer<StockReportsView> self(this);
        onRetry = [self] {
            if (self)
                self->retry();
        };
    }
    m_section.showMessage(text, QString::fromLatin1(key), language, std::move(onRetry));
}

QWidget* StockReportsView::makeContent(const Shown& shown)
{
    const QString& language = shown.language;
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    auto* page = new QWidget;
    QVBoxLayout* column = stockViewColumn(page);

    column->addWidget(makeBar(shown, page));
    if (shown.error != StockError::none) {
        // The period asked for could not be had: said above the report still held.
        QPointer<StockReportsView> self(this);
        auto* message = new StockMessage(
            stockErrorText(strings, shown.error), QString::fromLatin1(periodErrorKey), language,
            [self] {
                if (self)
                    self->retry();
            },
            page);
        // Its own height only: made to fill a page, it took half the room the report's rows left
        // over and pushed the report down, out of sight on a tall window.
        message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        column->addWidget(message);
    }

    const StockReport& report = *shown.report;
    column->addWidget(report_cards::summaryCard(report, language, page));
    // All four lists must be empty for the note. The summary card above stays either way, and the
    // menu items' costs, passed to addLists() below, do not count.
    if (report.topConsumed.isEmpty() && report.wasteLines.isEmpty() && report.dailyCost.isEmpty() &&
        report.diffLines.isEmpty()) {
        addNoteLine(column, emptyKey, strings(u"rp_none"), colors.textMuted, language, VmTextRole::bodyLarge)
            ->setAlignment(Qt::AlignCenter);
    }
    column->addStretch();
    report_cards::addLists(column, report, shown.costs, language, page);
    return page;
}

QWidget* StockReportsView::makeBar(const Shown& shown, QWidget* parent)
{
    const InvStrings strings(shown.language);
    auto* bar = new QWidget(parent);
    auto* flow = new FlowLayout(bar, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QList<int> periods{ReportPeriod::shortDays, ReportPeriod::longDays};
    // Stays empty when the held period has another length, say 14 days, so that no chip claims a
    // period the report does not cover.
    std::optional<int> marked;
    if (periods.contains(shown.days))
        marked = shown.days;
    flow->addWidget(ChoiceChips::of<int>(
        periods, marked,
        [&strings](const int& days) { return strings(days == ReportPeriod::longDays ? u"rp_30" : u"rp_7"); },
        [this](const int& days) { choose(days); }, QStringLiteral("report-days"),
        [](const int& days) { return QString::number(days); }, bar));
    if (shown.changing) {
        auto* spinner = new ProgressSpinner(20, 2.5, bar);
        spinner->setObjectName(QString::fromLatin1(periodLoadingKey));
        flow->addWidget(spinner);
    }
    QPushButton* exporting = WidgetStyle::button(exportKey, "outlined", bar);
    WidgetStyle::setText(exporting, strings(u"rp_export"));
    exporting->setIcon(Icons::icon(IconName::download, vm(this).text));
    exporting->setIconSize(QSize(18, 18));
    exporting->setMinimumHeight(44);
    connect(exporting, &QPushButton::clicked, this, &StockReportsView::exportCsv);
    flow->addWidget(exporting);
    return bar;
}

void StockReportsView::choose(int days)
{
    // The redraw does not wait for the controller: the period asked for may now differ from the
    // one held, which current() turns into the small spinner or the error.
    m_period.choose(days);
    rebuild();
}

void StockReportsView::retry()
{
    m_period.load();
    rebuild();
}

void StockReportsView::exportCsv()
{
    // The button belongs to a page drawn earlier, so the controller and its report are tested
    // again at the click.
    if (!m_controller || !m_controller->report())
        return;
    const StockReport& report = *m_controller->report();
    const InvStrings strings(m_locale.locale());
    // The bytes are made before the task starts, so a report replaced while the file is being
    // saved does not alter it. Rows and file name both come from the held report: after a failed
    // change from 7 to 30 days, the 7-day report is exported.
    const QByteArray bytes = stockCsv(stockReportRows(report, [&strings](const QString& key) { return strings(key); }));
    launchTask(save(this, stockReportFileName(report.from, report.to), bytes, m_locale.locale()), kStockLogTag, this);
}

// Static, with its parameters taken by value: the coroutine frame keeps its own copies across the
// wait. The view may be gone when it resumes, so it is reached only through `self`.
QCoro::Task<> StockReportsView::save(QPointer<StockReportsView> self, QString fileName, QByteArray bytes,
                                     QString language)
{
    // The language is not moved like the other two because the notice after the wait still needs
    // it.
    auto saving = saveBytes(std::move(fileName), std::move(bytes), language);
    const SaveOutcome outcome = co_await std::move(saving);
    // A cancelled dialog needs no word; a file that could not be written does.
    if (outcome == SaveOutcome::failed && self)
        Notice::show(self, InvStrings(language)(u"rp_export_failed"), QString::fromLatin1(exportFailedKey));
}

} // namespace velmora
