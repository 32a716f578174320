/*
 * Ties the period chips, the grouping chips, the export buttons and the load frame to one
 * ReportsController, which holds the report, its loading state and its error. A chip press only
 * changes the controller; its changed signal then runs rebuild(), which sets the labels and
 * selections again and ends in showContent(). That step chooses between spinner, message and
 * report body. Language and palette changes take the same path but first set m_stale, so that a
 * body already drawn is replaced. The custom range runs as a coroutine that waits for a dialog and
 * hands the chosen days back to the controller.
 */
#include "velmora_restaurant/finance/ui/sales_reports_page.h"

#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/sales_export.h"
#include "velmora_restaurant/finance/ui/sales_report_body.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

// The order must match the first four chips listed in the constructor: a press on chip i selects
// entry i, and rebuild() turns a preset back into its chip by its position here.
constexpr std::array<ReportPreset, 4> kSalesPresets{ReportPreset::today, ReportPreset::week, ReportPreset::month,
                                                    ReportPreset::weeks12};
// The custom chip comes right after the presets, so this must stay equal to the size of
// kSalesPresets.
constexpr int kSalesCustomIndex = 4;

const UiText& salesPresetText(ReportPreset preset)
{
    // The week case leaves the switch and shares the last return, which also answers a value
    // outside the enum. With no default label, a compiler can warn about a preset added later and
    // not handled here.
    switch (preset) {
    case ReportPreset::today:
        return sales_texts::today;
    case ReportPreset::week:
        break;
    case ReportPreset::month:
        return sales_texts::month;
    case ReportPreset::weeks12:
        return sales_texts::weeks12;
    case ReportPreset::custom:
        return sales_texts::custom;
    }
    return sales_texts::week;
}

QDate salesDayOr(const QString& text, QDate fallback)
{
    // Empty or malformed text, or a day that does not exist such as 2023-02-30, parses to an
    // invalid date and gives the fallback.
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day : fallback;
}

} // namespace

SalesReportsPage::SalesReportsPage(ReportsController& reports, QString restaurantName, LocaleController* locale,
                                   const Clock& clock, QWidget* parent)
    : QWidget{parent}, m_reports{&reports}, m_restaurantName{std::move(restaurantName)}, m_locale{locale}, m_clock{
                                                                                                               clock}
{
    setObjectName(QStringLiteral("reports-body-sales"));
    QVBoxLayout* column = scrolledColumn(fillWithScroll(this, Qt::ScrollBarAsNeeded), QMargins(0, 0, 0, 16), 12);

    // The exports, at the end of the line.
    auto* exports = new QHBoxLayout;
    exports->setSpacing(8);
    exports->addStretch(1);
    // Adds each button to the line as it is made, so the order of the two calls below is their
    // order on screen.
    const auto exportButton = [this, exports](const char* key) {
        QPushButton* button = WidgetStyle::button(key, "outlined", this);
        button->setIconSize(QSize(18, 18));
        button->setMinimumHeight(44);
        exports->addWidget(button);
        return button;
    };
    m_pdf = exportButton("reports-export-pdf");
    m_csv = exportButton("reports-export");
    // The report is read at the click rather than captured, so the export takes the one the
    // controller holds at that moment, and a click without a report does nothing.
    connect(m_pdf, &QPushButton::clicked, this, [this] {
        if (m_reports && m_reports->report())
            sales_export::openPrintable(this, *m_reports->report(), language(), m_restaurantName);
    });
    connect(m_csv, &QPushButton::clicked, this, [this] {
        if (m_reports && m_reports->report())
            sales_export::saveCsv(this, *m_reports->report(), language());
    });
    column->addLayout(exports);

    // Labelled by rebuild(), in the language of the moment.
    QList<ChoiceChips::Option> presets{{{}, QStringLiteral("today")},
                                       {{}, QStringLiteral("week")},
                                       {{}, QStringLiteral("month")},
                                       {{}, QStringLiteral("weeks12")}};
    presets.append({{}, QStringLiteral("custom"), [](QPainter& painter, const QRectF& box, const QColor& color) {
                        Icons::paint(painter, IconName::calendar, box, color);
                    }});
    // No chip is selected at first; rebuild() sets the selection from the controller. Index 4
    // opens the range dialog, while 0 to 3 select a preset directly, so 2 asks for the month.
    m_presets = new ChoiceChips(presets, std::nullopt, QStringLiteral("reports-preset"), [this](int index) {
        if (!m_reports)
            return;
        if (index == kSalesCustomIndex)
            custom();
        else
            m_reports->select(kSalesPresets[size_t(index)]);
    });
    m_presets->setParent(this);
    column->addWidget(m_presets);

    // Day is chip 0 and week is chip 1, the same mapping rebuild() uses in reverse to mark the
    // selected one.
    m_group = new ChoiceChips({{{}, QStringLiteral("day")}, {{}, QStringLiteral("week")}}, std::nullopt,
                              QStringLiteral("reports-group"), [this](int index) {
                                  if (m_reports)
                                      m_reports->setGroup(index == 0 ? QStringLiteral("day") : QStringLiteral("week"));
                              });
    m_group->setParent(this);
    m_group->setObjectName(QStringLiteral("reports-group"));
    column->addWidget(m_group);

    m_loadFrame = new LoadFrame({.spinnerMargins = QMargins(),
                                 .messageMargins = QMargins(),
                                 .messagePadding = QMargins(16, 24, 16, 24),
                                 .centred = false,
                                 .buttonKind = nullptr,
                                 .textColor = &VmColors::textMuted,
                                 .roomOfShown = true},
                                this);
    m_loadFrame->setKeys(QStringLiteral("reports-loading"), QStringLiteral("reports-error"),
                         QStringLiteral("reports-retry"));
    m_loadFrame->button()->setMinimumHeight(44);
    connect(m_loadFrame, &LoadFrame::buttonClicked, this, [this] {
        if (m_reports)
            launchTask(m_reports->load(), kFinanceLogTag, m_reports);
    });
    column->addWidget(m_loadFrame);

    // Holds the report body alone, so a replaced body comes back at the same place in the column.
    m_bodySlot = new QVBoxLayout;
    m_bodySlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodySlot, 1);
    column->addStretch(0);

    // Connected before the load at the end of the constructor, so that a change it signals reaches
    // the page.
    connect(&reports, &ReportsController::changed, this, &SalesReportsPage::rebuild);
    if (locale)
        connect(locale, &LocaleController::changed, this, [this] {
            m_stale = true;
            rebuild();
        });
    recolourIcons();
    // Gives the buttons and chips their first texts, which were left empty above, and shows the
    // state the controller is already in.
    rebuild();
    // Every showing of the chip asks for the report again.
    launchTask(reports.load(), kFinanceLogTag, &reports);
}

QString SalesReportsPage::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void SalesReportsPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // Set before rebuild(): with the same report and language, showContent() would otherwise
        // keep the body drawn in the former colours.
        m_stale = true;
        recolourIcons();
        rebuild();
    }
}

void SalesReportsPage::recolourIcons()
{
    const QColor ink = vm(this).text;
    m_pdf->setIcon(Icons::icon(IconName::document, ink));
    m_csv->setIcon(Icons::icon(IconName::download, ink));
}

void SalesReportsPage::rebuild()
{
    // The pointer clears itself when the controller is destroyed; the page then stays as it was
    // last drawn.
    if (!m_reports)
        return;
    const ReportsController& reports = *m_reports;
    const QString code = language();
    setLayoutDirection(AppL10n::of(code).layoutDirection());
    WidgetStyle::setText(m_pdf, sales_texts::exportPdf.pick(code));
    WidgetStyle::setText(m_csv, sales_texts::exportCsv.pick(code));
    // A report may still be held while an error is set, and the exports are hidden then, as the
    // report itself is. During a reload without an error they stay.
    const bool exportable = reports.report() && reports.error() == ReportError::none;
    WidgetStyle::setVisible(m_pdf, exportable);
    WidgetStyle::setVisible(m_csv, exportable);

    QStringList presetLabels;
    for (const ReportPreset preset : kSalesPresets)
        presetLabels.append(salesPresetText(preset).pick(code));
    // Once a custom range is active its chip shows the days instead of the general word.
    if (reports.preset() == ReportPreset::custom) {
        const DayRange days = reports.range();
        presetLabels.append(dayRangeText(code, days.from, days.to));
    } else {
        presetLabels.append(sales_texts::custom.pick(code));
    }
    m_presets->setLabels(presetLabels);
    // The custom preset is not in the array, so the search ends at end() and gives chip 4; month
    // is found at offset 2 and gives chip 2.
    const auto chosen = std::find(kSalesPresets.begin(), kSalesPresets.end(), reports.preset());
    m_presets->setSelected(chosen == kSalesPresets.end() ? kSalesCustomIndex : int(chosen - kSalesPresets.begin()));
    m_group->setLabels({sales_texts::byDay.pick(code), sales_texts::byWeek.pick(code)});
    m_group->setSelected(reports.group() == u"week" ? 1 : 0);
    showContent();
}

// Relies on rebuild() having checked m_reports, and is reached only from there.
void SalesReportsPage::showContent()
{
    const ReportsController& reports = *m_reports;
    const QString code = language();
    const bool failed = reports.error() != ReportError::none;
    // Waiting means there is no report to keep on screen. It is tested before the error, so a
    // retry after a failed first load shows the spinner even if the old error is still set.
    const bool waiting = reports.loading() && !reports.report();
    WidgetStyle::setVisible(m_loadFrame, waiting || failed);
    if (waiting) {
        m_loadFrame->showLoading();
    } else if (failed) {
        // A refusal of the user or of the period comes back the same on a retry.
        const bool planLocked = reports.error() == ReportError::planLocked;
        // A locked plan counts as forbidden so that it too loses the retry button, but it is
        // tested first below to keep its own text.
        const bool forbidden = reports.error() == ReportError::forbidden || planLocked;
        const bool refused = reports.error() == ReportError::periodRefused;
        m_loadFrame->showMessage(planLocked  ? words::errorPlanLocked.pick(code)
                                 : forbidden ? sales_texts::forbidden.pick(code)
                                 : refused   ? reports.refusal()
                                             : sales_texts::loadFailed.pick(code),
                                 code, forbidden || refused ? QString() : sales_texts::tryAgain.pick(code));
    }
    // An error hides even a report that is still held, so a failed reload replaces the body with
    // the message.
    const bool showsReport = !waiting && !failed && reports.report();
    // A body is drawn for one report, language and theme: any other makes a new one.
    if (m_body &&
        (!showsReport || m_stale || m_body->languageCode() != code || m_body->report() != *reports.report())) {
        discardLater(m_body);
        // Cleared at once so that the next step can build the new body in the same pass.
        m_body = nullptr;
    }
    if (showsReport && !m_body) {
        // Reset only when a new body is made in the current theme; until then the mark stays set.
        m_stale = false;
        m_body = new SalesReportBody(*reports.report(), code, this);
        m_bodySlot->addWidget(m_body);
        // A child made after its parent was shown starts hidden. On a page not yet visible, the
        // body appears together with the page.
        if (isVisible())
            m_body->show();
    }
    // A reload dims the report under the page's colour: no offscreen pass of the whole report for
    // every frame, as an opacity effect would make.
    if (m_body)
        WithdrawnVeil::set(m_body, reports.loading());
}

void SalesReportsPage::custom()
{
    launchTask(runCustom(this), kFinanceLogTag, this);
}

// Static, with the page passed as a QPointer that lives in the coroutine's frame: a member
// coroutine would keep a plain this across the wait and could not tell that the page is gone.
QCoro::Task<> SalesReportsPage::runCustom(QPointer<SalesReportsPage> self)
{
    if (!self->m_reports)
        co_return;
    const QString code = self->language();
    const QDate today = algiersToday(self->m_clock.now());
    const DayRange range = self->m_reports->range();
    const DateRange initial{salesDayOr(range.from, today), salesDayOr(range.to, today)};
    // The first day offered is 1 January three years back: on 2025-06-10 the choice runs from
    // 2022-01-01 to 2025-06-10.
    auto asking = DateRangeDialog::ask(self, QDate(today.year() - 3, 1, 1), today, sales_texts::customHelp.pick(code),
                                       words::ok.pick(code), words::cancel.pick(code), initial);
    const std::optional<DateRange> chosen = co_await std::move(asking);
    // The page or the controller may have been destroyed while the dialog was open, so both are
    // checked again before use. Without a chosen range the current period stays.
    if (!self || !self->m_reports || !chosen)
        co_return;
    self->m_reports->setCustom(FinanceController::iso(chosen->first), FinanceController::iso(chosen->last));
}

} // namespace velmora
