/*
 * The top-level widget that owns the run's objects and puts the first screen on them. Toolkit
 * language, theme and screen are all given the run's locale controller, so they are created after
 * the run is taken over and destroyed before it. A language change also renews the window title.
 */
#include "velmora_restaurant/ui/shell/restaurant_app.h"

#include "velmora_restaurant/l10n/locale_controller.h"
#include "velmora_restaurant/l10n/text_table.h"
#include "velmora_restaurant/l10n/toolkit_language.h"
#include "velmora_restaurant/data/persistent_token_store.h"
#include "velmora_restaurant/theme/vm_theme_context.h"
#include "velmora_restaurant/ui/shell/app_runtime.h"
#include "velmora_restaurant/ui/shell/first_screen.h"

#include <QGuiApplication>
#include <QVBoxLayout>

namespace velmora {

namespace {
constexpr UiText kAppTitle{u"VELMORA للمطاعم", u"VELMORA Restaurant", u"VELMORA Restaurant"};
}

// The runtime must not be null and must already hold its locale and token store.
RestaurantApp::RestaurantApp(std::unique_ptr<AppRuntime> runtime, QWidget* parent)
    : QWidget(parent), m_runtime(std::move(runtime))
{
    setObjectName("restaurant-app");
    // The toolkit follows the language before any screen rebuilds for it.
    m_toolkitLanguage = std::make_unique<ToolkitLanguage>(m_runtime->locale.get());
    m_theme = std::make_unique<VmThemeContext>(m_runtime->locale.get());
    m_home = new FirstScreen(*m_runtime->locale, *m_runtime->tokenStore, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_home);
    connect(m_runtime->locale.get(), &LocaleController::changed, this, &RestaurantApp::rebuild);
    rebuild();
}

// Left to QWidget, the child screen would be deleted only after the members, when its references
// no longer point to living objects. Deleting it here also removes it from the parent's children,
// so it is not deleted twice.
RestaurantApp::~RestaurantApp()
{
    // Screens refer to the run's objects: they go first, then the theme, then the run itself.
    delete m_home;
    m_theme.reset();
    m_toolkitLanguage.reset();
    m_runtime.reset();
}

QString RestaurantApp::title() const
{
    return kAppTitle.pick(m_runtime->locale->locale());
}

void RestaurantApp::rebuild()
{
    setWindowTitle(title());
}

} // namespace velmora
