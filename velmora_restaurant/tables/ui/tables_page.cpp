/*
 * Builds the tables management page once and then only updates it: the constructor creates the
 * widgets, and rebuild() fills, shows or hides them from the controller's state. Controller
 * changes, language and theme changes, and crossing the wide limit all end in rebuild(). A tap on
 * a card goes to the controller as a selection, and the QR panel shows beside the grid on a wide
 * window or in a sheet made on demand on a narrow one. Printing and adding start as tasks from the
 * toolbar's signals.
 */
#include "velmora_restaurant/tables/ui/tables_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/notify_ready_switch.h"
#include "velmora_restaurant/tables/ui/qr_panel.h"
#include "velmora_restaurant/tables/ui/table_qr_actions.h"
#include "velmora_restaurant/tables/ui/tables_grid.h"
#include "velmora_restaurant/tables/ui/tables_sheet.h"
#include "velmora_restaurant/tables/ui/tables_toolbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {
}

TablesPage::TablesPage(TablesController& controller, std::unique_ptr<NotifyReadyController> notifyReady,
                       QString restaurantName, LocaleController& locale, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_locale(locale), m_restaurantName(std::move(restaurantName))
{
    setObjectName(QStringLiteral("tables-page"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QWidget(this);
    auto* headerFlow = new FlowLayout(header, 16, 8);
    headerFlow->setContentsMargins(0, 0, 0, 0);
    m_title = WidgetStyle::label(header, "tables-title");
    m_title->setWordWrap(false);
    m_toolbar = new TablesToolbar(controller, locale, header);
    headerFlow->addWidget(m_title);
    headerFlow->addWidget(m_toolbar);
    column->addWidget(header);
    connect(m_toolbar, &TablesToolbar::addRequested, this, &TablesPage::addTable);
    connect(m_toolbar, &TablesToolbar::printAllRequested, this, &TablesPage::printAll);

    // m_switch stays null when no controller is given, so later uses must check it.
    if (notifyReady) {
        m_switch = new NotifyReadySwitch(std::move(notifyReady), locale, this);
        column->addWidget(m_switch);
    }

    m_spinner = new ProgressSpinner(36, 3, this);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);

    m_failed = new QWidget(this);
    auto* failedColumn = new QVBoxLayout(m_failed);
    failedColumn->setSpacing(16);
    m_error = WidgetStyle::label(m_failed, "tables-error");
    m_error->setAlignment(Qt::AlignCenter);
    m_reload = WidgetStyle::button("tables-refresh", "outlined", m_failed);
    m_reload->setMinimumSize(160, 48);
    failedColumn->addStretch(1);
    failedColumn->addWidget(m_error);
    failedColumn->addWidget(m_reload, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    column->addWidget(m_failed, 1);
    connect(m_reload, &QPushButton::clicked, this,
            [this] { launchTask(m_controller.refresh(), kTablesLogTag, &m_controller); });

    m_content = new QWidget(this);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    m_grid = new TablesGrid(m_content);
    row->addWidget(m_grid, 1);
    m_side = fittedScroll(m_content);
    m_side->setFixedWidth(panelWidth);
    auto* sideBody = new QWidget;
    auto* sideColumn = new QVBoxLayout(sideBody);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    m_panel = new QrPanel(controller, locale, m_restaurantName, sideBody);
    sideColumn->addWidget(m_panel);
    sideColumn->addStretch(1);
    m_side->setWidget(sideBody);
    row->addWidget(m_side);
    column->addWidget(m_content, 1);
    connect(m_grid, &TablesGrid::tapped, this, &TablesPage::tapped);

    connect(&controller, &TablesController::changed, this, &TablesPage::rebuild);
    // rebuild() reaches the toolbar and the grid but neither the QR panel nor the switch, so the
    // first callback rebuilds those two as well.
    followLanguageAndTheme(
        this, &locale,
        [this] {
            rebuild();
            m_panel->rebuild();
            if (m_switch)
                m_switch->rebuild();
        },
        [this] { rebuild(); });
    // Shows the controller's present state without waiting for a change, and sets m_wide, which
    // resizeEvent() compares against.
    rebuild();
}

TablesPage::~TablesPage()
{
    // The sheet belongs to the window; it must not outlive the page whose controller it shows.
    delete m_sheet;
}

TablesSheet* TablesPage::sheet() const
{
    return m_sheet;
}

// The side panel and an open sheet's panel were given the name when they were built, so both must
// be told. A sheet made later gets it from m_restaurantName.
void TablesPage::setRestaurantName(const QString& name)
{
    m_restaurantName = name;
    m_panel->setRestaurantName(name);
    if (m_sheet)
        m_sheet->panel()->setRestaurantName(name);
}

// Measures the window, not the page, so whatever sits beside the page does not shift the limit:
// 1180 is wide, 1179 is narrow.
bool TablesPage::isWide() const
{
    return window()->width() >= wideFrom;
}

void TablesPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // m_wide holds the layout last built, so resizing rebuilds only when the limit is crossed:
    // 1170 to 1190 does, 1200 to 1300 does not.
    if (isWide() != m_wide)
        rebuild();
    if (m_sheet)
        m_sheet->place();
}

void TablesPage::rebuild()
{
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    m_wide = isWide();
    setLayoutDirection(m_locale.l10n().layoutDirection());
    layout()->setContentsMargins(16, 16, 16, m_wide ? 16 : narrowBottom);
    WidgetStyle::setText(m_title, tables_texts::title.pick(language));
    WidgetStyle::setTextStyle(m_title, colors.text, language, VmTextRole::titleLarge, true);
    m_toolbar->rebuild();

    const bool hasBoard = m_controller.board().has_value();
    // Just one of the spinner, the failure part and the content is visible at a time. A board wins
    // over the other two, so while the controller still holds one, a reload or an error leaves the
    // tables on screen.
    const bool loading = !hasBoard && m_controller.loading();
    WidgetStyle::setVisible(m_spinner, loading);
    WidgetStyle::setVisible(m_failed, !hasBoard && !loading);
    WidgetStyle::setVisible(m_content, hasBoard);
    if (!hasBoard) {
        const TablesError error = m_controller.error();
        WidgetStyle::setText(m_error, error == TablesError::planLocked  ? words::errorPlanLocked.pick(language)
                                      : error == TablesError::forbidden ? tables_texts::noAccess.pick(language)
                                                                        : tables_texts::loadError.pick(language));
        WidgetStyle::setTextStyle(m_error, colors.text, language, VmTextRole::bodyLarge);
        WidgetStyle::setText(m_reload, words::refresh.pick(language));
        return;
    }
    m_grid->show(m_controller.visible(), m_controller.selectedId(), m_wide, language);
    // A hidden side column takes no room in the row, so the grid then spans the full width.
    WidgetStyle::setVisible(m_side, m_wide && m_controller.selected().has_value());
    // On a wide window the side column takes over; a sheet left from the narrow layout would show
    // the same table twice.
    if (m_wide && m_sheet)
        m_sheet->close();
}

void TablesPage::tapped(const QString& tableId)
{
    // The selection is set before the sheet opens, since the sheet shows the controller's selected
    // table. On a wide window nothing more is done here, as rebuild() decides whether the side
    // column is visible.
    m_controller.select(tableId);
    if (isWide())
        return;
    if (!m_sheet) {
        m_sheet = new TablesSheet(m_controller, m_locale, m_restaurantName, this);
        // Closing destroys the sheet and the QPointer then turns null, so a later tap builds a new
        // one; a sheet that still exists is reused for the next table.
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_sheet->open();
    m_sheet->place();
}

void TablesPage::printAll()
{
    launchTask(printStickers(this, m_restaurantName, m_controller.visible(), m_locale.locale()), kTablesLogTag, this);
}

void TablesPage::addTable()
{
    launchTask(addTableFrom(this, &m_controller, m_locale.locale()), kTablesLogTag, this);
}

} // namespace velmora
