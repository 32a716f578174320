/*
 * Shows the stock sections behind a row of chips, one page at a time. m_makers holds a function
 * for each section that provides its page, and m_made the pages alive now. Changes of the
 * controller, the language or the theme, and a chip's click through open(), all lead to rebuild().
 * Without a list it shows the spinner or the failure; otherwise it renews the chips if needed,
 * makes the current page when it is missing and drops those left behind.
 */
#include "velmora_restaurant/stock/ui/stock_hub.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/counts_view.h"
#include "velmora_restaurant/stock/ui/estimate_view.h"
#include "velmora_restaurant/stock/ui/legacy_banner.h"
#include "velmora_restaurant/stock/ui/materials_view.h"
#include "velmora_restaurant/stock/ui/purchases_view.h"
#include "velmora_restaurant/stock/ui/recipes_view.h"
#include "velmora_restaurant/stock/ui/scan_field.h"
#include "velmora_restaurant/stock/ui/stock_reports_view.h"
#include "velmora_restaurant/stock/ui/stock_settings_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

StockHub::StockHub(StockController& controller, LocaleController& locale, QWidget* direct, ScanBarcode scan,
                   QWidget* parent, const Clock* clock)
    : QWidget(parent), m_controller(controller), m_locale(locale), m_sections(controller, direct != nullptr),
      m_scan(std::move(scan)), m_clock(clock ? *clock : Clock::system())
{
    setObjectName(QStringLiteral("stock-hub"));
    if (direct) {
        // Kept out of sight until its chip is chosen.
        direct->setParent(this);
        direct->hide();
        // Unlike the other makers, this one hands back the page it was given and cannot make a
        // second one, so rebuild() must not delete that page.
        m_makers.insert(StockSection::direct, [direct](QWidget*) { return direct; });
    }
    // The makers run only when makePage() asks, so no view exists before its section is shown.
    // They capture `this` and read its members at that time.
    m_makers.insert(StockSection::materials, [this](QWidget* parent) { return makeMaterials(parent); });
    m_makers.insert(StockSection::estimate,
                    [this](QWidget* parent) { return new EstimateView(m_controller, m_locale, parent); });
    m_makers.insert(StockSection::recipes,
                    [this](QWidget* parent) { return new RecipesView(m_controller, m_locale, parent); });
    m_makers.insert(StockSection::purchases,
                    [this](QWidget* parent) { return new PurchasesView(m_controller, m_locale, m_scan, parent); });
    m_makers.insert(StockSection::counts,
                    [this](QWidget* parent) { return new CountsView(m_controller, m_locale, m_scan, parent); });
    m_makers.insert(StockSection::reports,
                    [this](QWidget* parent) { return new StockReportsView(m_controller, m_locale, m_clock, parent); });

    // The content keeps a readable width on wide windows, centred.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_states = new LoadFrame(
        {.spinnerStroke = 3.5, .messageMargins = QMargins(), .messagePadding = QMargins(24, 24, 24, 24)}, this);
    m_states->setMaximumWidth(maxWidth);
    m_states->setKeys(QString(), QString::fromLatin1(errorKey),
                      QString::fromLatin1(errorKey) + QStringLiteral("-retry"));
    connect(m_states, &LoadFrame::buttonClicked, this,
            [this] { launchTask(m_controller.refresh(), kStockLogTag, &m_controller); });
    // Added without an alignment, the frame fills its cell up to its maximum width, and the layout
    // centres it in what is left over.
    outer->addWidget(m_states);

    m_loaded = new QWidget(m_states);
    auto* column = new QVBoxLayout(m_loaded);
    column->setContentsMargins(12, 8, 12, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    // The holder keeps the chips' place in the header, so rebuildChips() can replace the row
    // inside it without disturbing the settings button.
    m_chipsHolder = new QWidget(m_loaded);
    new QVBoxLayout(m_chipsHolder);
    m_chipsHolder->layout()->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_chipsHolder, 1);
    m_settings = new QToolButton(m_loaded);
    m_settings->setObjectName(QString::fromLatin1(settingsKey));
    m_settings->setAutoRaise(true);
    m_settings->setIconSize(QSize(22, 22));
    connect(m_settings, &QToolButton::clicked, this, &StockHub::openSettings);
    // The top alignment keeps the button level with the start of the chips when they are taller
    // than it.
    header->addWidget(m_settings, 0, Qt::AlignTop);
    column->addLayout(header);
    m_pages = new QStackedWidget(m_loaded);
    column->addWidget(m_pages, 1);
    m_states->setContent(m_loaded);

    connect(&m_controller, &StockController::changed, this, &StockHub::rebuild);
    followLanguageAndTheme(this, &m_locale, &StockHub::rebuild);
    // The connections above report only later changes, so the first state is drawn here.
    rebuild();
}

// Keeps the order of m_sections.visible() and drops a section without a maker. makePage() relies
// on this: it calls the maker unchecked, and an empty function would throw.
QList<StockSection> StockHub::offered() const
{
    QList<StockSection> offered;
    for (const StockSection section : m_sections.visible()) {
        if (m_makers.contains(section))
            offered.append(section);
    }
    return offered;
}

void StockHub::open(StockSection section)
{
    m_sections.open(section);
    rebuild();
}

void StockHub::rebuild()
{
    const InvStrings strings(m_locale.locale());
    // Loading and errors take over the screen only while there is no list; with one at hand the
    // sections stay up during a reload or after it fails.
    if (!m_controller.list()) {
        if (m_controller.loading()) {
            m_states->showLoading();
            return;
        }
        showFailure();
        return;
    }
    m_states->showContent();
    m_settings->setToolTip(strings(u"settings"));
    m_settings->setAccessibleName(strings(u"settings"));
    m_settings->setIcon(Icons::icon(IconName::settings, vm(this).text));

    const QList<StockSection> shown = offered();
    // A chosen section out of sight (or without a screen yet) gives way to the materials until it
    // returns.
    StockSection current = m_sections.current();
    // Only the local value is replaced; m_sections still holds what was chosen.
    if (!shown.contains(current))
        current = StockSection::materials;
    // The labels are translated when the chips are made, so a new language needs a new row even
    // for the same sections.
    if (shown != m_chipSections || m_chipsLanguage != m_locale.locale())
        rebuildChips(shown);
    // The index counts within the offered sections, not within the enum: with recipes, purchases
    // and counts offered in that order, purchases is 1.
    m_chips->setSelected(int(shown.indexOf(current)));
    // value() gives null for a section that has no page yet, and the page is then made and
    // remembered.
    QWidget* page = m_made.value(current);
    if (!page) {
        page = makePage(current);
        m_made.insert(current, page);
        m_pages->addWidget(page);
    }
    // Switched before the old pages are removed, so the stack never has to pick another page in
    // between.
    m_pages->setCurrentWidget(page);
    // A section left behind starts afresh when it is entered again (its filters, a code not found);
    // the direct count is the home's page and stays.
    for (auto made = m_made.begin(); made != m_made.end();) {
        if (made.key() == current || made.key() == StockSection::direct) {
            ++made;
            continue;
        }
        // removeWidget() takes the page out of the stack but does not delete it, so that is done
        // here. It waits for the event loop because a signal from inside the page may have led
        // here.
        m_pages->removeWidget(made.value());
        made.value()->deleteLater();
        // erase() returns the entry after the removed one, which is why the loop has no increment
        // of its own.
        made = m_made.erase(made);
    }
}

void StockHub::rebuildChips(const QList<StockSection>& offered)
{
    const InvStrings strings(m_locale.locale());
    // A chip's own click may have led here: the old row goes on the next turn.
    discardLater(m_chips);
    // The label function borrows the local `strings`, so it is valid only during this call; the
    // click handler runs later and captures the hub instead. A section's name serves both as its
    // chip's key and, behind "sec_", as the key of its label.
    m_chips = ChoiceChips::of<StockSection>(
        offered, std::nullopt,
        [&strings](const StockSection& section) { return strings(QStringLiteral("sec_") + sectionName(section)); },
        [this](const StockSection& section) { open(section); }, QStringLiteral("section"),
        [](const StockSection& section) { return sectionName(section); }, m_chipsHolder);
    m_chipsHolder->layout()->addWidget(m_chips);
    // Kept so that the next rebuild() can tell whether this row still fits.
    m_chipSections = offered;
    m_chipsLanguage = m_locale.locale();
}

void StockHub::showFailure()
{
    const InvStrings strings(m_locale.locale());
    // The page's own refusals; the home shows the plan's locked view in its place once the plan
    // locks the stock.
    const StockError error = m_controller.error();
    // Only these two refusals have a text of their own here; any other error reads as a plain
    // failure to load.
    const QString text = error == StockError::forbidden || error == StockError::planLocked
                             ? stockErrorText(strings, error)
                             : strings(u"load_failed");
    m_states->showMessage(text, m_locale.locale(), strings(u"retry"));
}

void StockHub::openSettings()
{
    launchTask(showStockSettings(this, &m_controller, m_locale.locale()), kStockLogTag, this);
}

QWidget* StockHub::makeMaterials(QWidget* parent)
{
    auto* view = new MaterialsView(m_controller, m_locale, m_scan, parent);
    // The scan handler holds the view weakly: rebuild() drops the view once its section is left,
    // and a code that arrives after that is ignored.
    QPointer<MaterialsView> target(view);
    view->setScanField(new ScanField(
        [target](const QString& code) {
            if (target)
                target->lookUpCode(code);
        },
        m_scan, QStringLiteral("stock-scan"), m_locale));
    view->setLegacyBanner(new LegacyBanner(m_controller, m_locale));
    return view;
}

QWidget* StockHub::makePage(StockSection section)
{
    // The maker gets the stack as parent. The direct page ignores it and moves there only when
    // rebuild() adds it to the stack.
    QWidget* page = m_makers.value(section)(m_pages);
    page->setProperty("stockSection", sectionName(section));
    // Undoes the explicit hide() the constructor gave the direct page.
    page->show();
    return page;
}

} // namespace velmora
