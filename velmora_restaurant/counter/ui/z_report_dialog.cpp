/*
 * Shows the closing figures of one day and lets the user choose another day or print them. The
 * dialog owns the report controller and draws purely from its state: load() and choose() are
 * called here, and each changed signal makes rebuild() replace the body with a spinner, an error
 * or the rows. pickDay() and print() are plain slots that launch the coroutines doing the work.
 * Those coroutines can outlast the dialog, so they check a guarded pointer to it after waiting.
 */
#include "velmora_restaurant/counter/ui/z_report_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/top_snack.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/state/pos_attempt.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_dialog_run.h"
#include "velmora_restaurant/counter/ui/pos_kv.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Made without a parent; the layout it is added to gives it one.
QFrame* zReportDialogDivider()
{
    auto* line = new VmDivider;
    line->setFixedHeight(1);
    return line;
}

} // namespace

ZReportDialog::ZReportDialog(QWidget* context, std::unique_ptr<ZReportController> report, PrintService& printService,
                             const QString& languageCode)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"z_title"), PosStrings(languageCode)(u"close"),
                     PosStrings(languageCode)(u"print_z"), QStringLiteral("z"),
                     {.contentWidth = kWidth, .confirmAccepts = false}),
      m_report{std::move(report)}, m_printService{&printService}, m_strings{languageCode}
{
    // The shell's confirm button serves as the print button here and takes a key of its own in
    // place of the shell's.
    confirmButton()->setObjectName(QStringLiteral("z-print"));
    // rebuild() empties and refills this widget alone, which leaves the title and the buttons of
    // the frame untouched.
    m_body = new QWidget;
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
    content()->addWidget(m_body);
    connect(confirmButton(), &QPushButton::clicked, this, &ZReportDialog::print);
    // Connected before load(), so a change reported while load() is still running is drawn too.
    // The constructor does not call rebuild() itself.
    connect(m_report.get(), &ZReportController::changed, this, &ZReportDialog::rebuild);
    m_report->load();
}

void ZReportDialog::rebuild()
{
    const QString& lang = languageCode();
    const VmColors& colors = vm(this);
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    // Each entry of this column is a widget, which is why the date row further down is wrapped in
    // one. A bare nested layout would give a null widget here and leave its label and button
    // behind.
    while (QLayoutItem* item = column->takeAt(0)) {
        discardLater(item->widget());
        delete item;
    }
    // Runs ahead of the early returns below, so the print button is brought up to date in the
    // loading and error states as well.
    confirmButton()->setEnabled(m_report->report().has_value());
    // Loading takes precedence over a report the controller may still hold, so figures of one day
    // are not shown while another is on its way.
    if (m_report->loading()) {
        auto* spinner = new ProgressSpinner(28, 3);
        spinner->setObjectName(QStringLiteral("z-loading"));
        column->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    // With neither a report nor a recorded failure, the generic text is shown instead of an empty
    // body.
    if (!m_report->report()) {
        // Not allowed is what a cashier meets: say who may see the report.
        const ActionFailKind kind = m_report->failure().value_or(ActionFailKind::generic);
        auto* error = new QLabel(kind == ActionFailKind::forbidden ? m_strings(u"mgr_only")
                                                                   : actionFailText(m_strings, ActionFailure(kind)));
        error->setObjectName(QStringLiteral("z-error"));
        error->setWordWrap(true);
        error->setAlignment(Qt::AlignCenter);
        WidgetStyle::setTextStyle(error, colors.error, lang, VmTextRole::bodyMedium, 600);
        column->addWidget(error);
        return;
    }
    const ZReport& z = *m_report->report();
    auto* dateRow = new QHBoxLayout;
    auto* date = new QLabel(dayText(z.date));
    date->setObjectName(QStringLiteral("z-date"));
    WidgetStyle::setTextStyle(date, colors.textMuted, lang, VmTextRole::bodyMedium);
    auto* pick = WidgetStyle::button("z-load", "text", nullptr);
    WidgetStyle::setText(pick, m_strings(u"z_load"));
    connect(pick, &QPushButton::clicked, this, &ZReportDialog::pickDay);
    dateRow->addWidget(date, 1);
    dateRow->addWidget(pick);
    auto* dateLine = new QWidget;
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateLine->setLayout(dateRow);
    column->addWidget(dateLine);

    // Builds the row's name from its string key with "z-" in front, so u"z_net" gives "z-z_net"
    // and u"cash_in" gives "z-cash_in". Renaming a string key therefore changes the name as well.
    const auto row = [&](QStringView key, const QString& value, bool bold = false) {
        column->addWidget(
            posKvRow(lang, m_strings(key), value, bold, std::nullopt, QStringLiteral("z-") + key.toString()));
    };
    const auto amount = [&](qint64 minor) { return money(lang, minor); };
    // The isolate keeps the number's own direction apart from right-to-left text around it.
    const auto count = [&](qint64 n) { return ltrIsolate(QString::number(n)); };
    // The figures are shown as the report carries them. Net, expected cash and difference are not
    // worked out here, so they cannot be corrected by changing another row.
    row(u"z_orders", count(z.ordersCount));
    row(u"z_gross", amount(z.grossMinor));
    row(u"z_discounts", amount(z.discountsMinor));
    row(u"z_net", amount(z.netMinor), true);
    column->addWidget(zReportDialogDivider());
    row(u"method_cash", amount(z.salesCashMinor));
    row(u"method_card", amount(z.salesCardMinor));
    row(u"method_transfer", amount(z.salesTransferMinor));
    row(u"z_refunds", amount(z.refundsMinor));
    row(u"z_cancelled", count(z.cancelledCount));
    row(u"z_voided", count(z.voidedLines));
    column->addWidget(zReportDialogDivider());
    auto* heading = new QLabel(m_strings(u"z_cash"));
    heading->setObjectName(QStringLiteral("z-cash"));
    WidgetStyle::setTextStyle(heading, colors.text, lang, VmTextRole::titleSmall, 700);
    column->addWidget(heading);
    row(u"z_opening", amount(z.openingMinor));
    row(u"cash_in", amount(z.movesInMinor));
    row(u"cash_out", amount(z.movesOutMinor));
    row(u"expected_cash", amount(z.expectedMinor));
    row(u"z_counted", amount(z.countedMinor));
    row(u"difference", amount(z.differenceMinor), true);
    // At zero open shifts the label is not created at all, so code looking for z-open-shifts must
    // expect none.
    if (z.openShifts >= 1) {
        auto* open = new QLabel(m_strings(u"z_open_shifts", {{QStringLiteral("n"), QString::number(z.openShifts)}}));
        open->setObjectName(QStringLiteral("z-open-shifts"));
        open->setWordWrap(true);
        WidgetStyle::setTextStyle(open, colors.warning, lang, VmTextRole::bodyMedium, 800);
        column->addWidget(open);
    }
    column->addWidget(zReportDialogDivider());
    // Puts the number of orders and their total into one value, such as 3 and the formatted sum
    // with a dot between them.
    row(u"z_online", count(z.onlineOrdersCount) + QStringLiteral(" · ") + amount(z.onlineTotalMinor));
}

void ZReportDialog::pickDay()
{
    launchTask(doPickDay(), kCounterLogTag, this);
}

QCoro::Task<> ZReportDialog::doPickDay()
{
    QPointer<ZReportDialog> self(this);
    const QDate today = QDate::currentDate();
    // The choice runs from 1 January two calendar years back up to today, so any day in 2030 gives
    // 1 January 2028 as the first. Future days cannot be picked.
    QPointer<DatePickerDialog> picker = new DatePickerDialog(today, QDate(today.year() - 2, 1, 1), today,
                                                             m_strings(u"confirm"), m_strings(u"cancel"), this);
    // Set from the dialog's language rather than left to the application's direction.
    picker->setLayoutDirection(languageCode() == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    auto running = runDialog(picker);
    const int result = co_await std::move(running);
    // The picker is a child of this dialog and goes with it, so it may be gone after the wait.
    if (!picker)
        co_return;
    // The date is read while the picker is surely alive and before its deletion is requested.
    // Whether it counts is decided below, where a cancelled pick leaves the report unchanged.
    const QDate day = picker->date();
    picker->deleteLater();
    if (!self || result != QDialog::Accepted)
        co_return;
    m_report->choose(day);
}

void ZReportDialog::print()
{
    // The button is disabled without a report, and this check holds for other callers too. The
    // service is held by a guarded pointer, so a click after its destruction does nothing.
    if (!m_report->report() || !m_printService)
        return;
    // The day is handed over by value at the click, so choosing another day during printing does
    // not alter the request already under way.
    launchTask(doPrint(m_report->date()), kCounterLogTag, this);
}

QCoro::Task<> ZReportDialog::doPrint(std::optional<QString> day)
{
    QPointer<ZReportDialog> self(this);
    auto printing = attemptPos(m_printService->requestZ(std::move(day)));
    const PosAttempt<bool> attempt = co_await std::move(printing);
    // The dialog may have been closed while printing went on; m_strings and this may be used only
    // if it still exists. Success shows no message.
    if (self && attempt.failure)
        showTopSnack(this, actionFailText(m_strings, *attempt.failure));
}

QCoro::Task<> showZReport(QWidget* context, PosController& controller, PrintService& printService, QString languageCode)
{
    // A plain function, not a coroutine: the dialog is built during the call, and the task
    // returned is the runner's own.
    return runPosDialogToEnd(new ZReportDialog(context, controller.zReportFlow(), printService, languageCode));
}

} // namespace velmora
