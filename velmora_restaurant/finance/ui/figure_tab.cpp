/*
 * Drives one section of the finance controller through a scrolling tab. Showing the tab activates
 * the section, and the controller's changed signal, a language change or a theme change leads to
 * rebuild(), which refreshes the period bar, remakes the content if needed and passes the state to
 * the section view. Derived classes supply the state, the answer check and the content.
 */
#include "velmora_restaurant/finance/ui/figure_tab.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/period_bar.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

FigureTab::FigureTab(FinanceController& finance, ReportSection section, std::function<void()> onCustom,
                     bool showCompare, const QString& keyPrefix, QString restaurantName, LocaleController* locale,
                     QWidget* parent)
    : QWidget{parent}, m_finance{&finance}, m_section{section}, m_restaurantName{std::move(restaurantName)}, m_locale{
                                                                                                                 locale}
{
    QVBoxLayout* layout = scrolledColumn(fillWithScroll(this, Qt::ScrollBarAsNeeded), QMargins(0, 0, 0, 16), 12);
    QWidget* column = layout->parentWidget();

    m_period = new PeriodBar(finance, std::move(onCustom), showCompare, column);
    layout->addWidget(m_period);
    // The controller is held by a QPointer, so this reload does nothing once it has been
    // destroyed.
    m_view = new SectionView(keyPrefix, [this] {
        if (m_finance)
            m_finance->load(m_section);
    });
    layout->addWidget(m_view);
    layout->addStretch(1);

    connect(&finance, &FinanceController::changed, this, &FigureTab::rebuild);
    followLanguageAndTheme(
        this, locale, [this] { rebuild(); },
        [this] {
            // The flag stays set until content is really remade, so a theme change that comes
            // while there is no data is not lost.
            m_restyle = true;
            rebuild();
        });
}

FigureTab::~FigureTab() = default;

QString FigureTab::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void FigureTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_finance)
        m_finance->activate(m_section);
}

// Calls pure virtual methods, so it must not run from this class's constructor.
void FigureTab::rebuild()
{
    if (!m_finance)
        return;
    const QString code = language();
    setLayoutDirection(AppL10n::of(code).layoutDirection());
    // Hidden tabs also receive the signal; the check keeps them from activating their section.
    if (isVisible())
        m_finance->activate(m_section);
    m_period->rebuild(code);
    const SectionView::State shown = state();
    // Asked once per pass, because a true result also marks the answer as shown.
    const bool fresh = takeAnswer();
    if (shown.hasData && (fresh || !m_content || m_contentLanguage != code || m_restyle)) {
        m_content = makeContent(code);
        m_contentLanguage = code;
        m_restyle = false;
        m_view->setContent(m_content);
    }
    m_view->show(shown, code);
}

} // namespace velmora
