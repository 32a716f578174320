/*
 * Assembles the customer display from the preferences up: language, toolkit language, theme,
 * display channel, then the page that fills the widget. The page starts from the initial snapshot
 * and takes its amount language from the locale controller, now and on each change.
 */
#include "velmora_restaurant/shell/ui/customer_display_app.h"

#include "velmora_foundation/core/storage/preferences.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/counter/state/display_channel.h"
#include "velmora_restaurant/counter/ui/customer_display_page.h"

#include <QVBoxLayout>

namespace velmora {

CustomerDisplayApp::CustomerDisplayApp(std::unique_ptr<Preferences> preferences, QWidget* parent)
    : QWidget(parent), m_preferences{std::move(preferences)}
{
    setObjectName(QStringLiteral("customer-display-app"));
    m_locale = LocaleController::open(m_preferences.get());
    m_toolkitLanguage = std::make_unique<ToolkitLanguage>(m_locale.get());
    m_theme = std::make_unique<VmThemeContext>(m_locale.get());
    m_channel = createDisplayChannel();
    m_page = new CustomerDisplayPage(*m_channel, DisplaySnapshot::initial(), this);
    // The signal below reports only later changes, so the language at the start is set by hand.
    m_page->setAmountLanguage(m_locale->locale());
    connect(m_locale.get(), &LocaleController::changed, m_page,
            [this] { m_page->setAmountLanguage(m_locale->locale()); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
}

// The page is a child widget, so without the explicit delete QWidget's destructor would remove it
// only after the members it uses were gone.
CustomerDisplayApp::~CustomerDisplayApp()
{
    // The page listens to the channel and the theme: it goes first.
    delete m_page;
    m_channel.reset();
    m_theme.reset();
    m_toolkitLanguage.reset();
    m_locale.reset();
}

} // namespace velmora
