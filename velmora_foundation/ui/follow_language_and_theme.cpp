/*
 * Connects a screen's reactions to the change signals of the language controller and the active
 * theme, skipping whichever is missing.
 */
#include "velmora_foundation/ui/follow_language_and_theme.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

namespace velmora {

void followLanguageAndTheme(QObject* owner, const LocaleController* locale, std::function<void()> onLanguage,
                            std::function<void()> onTheme)
{
    // `owner` as the context: nothing runs once it is gone.
    if (locale)
        QObject::connect(locale, &LocaleController::changed, owner, std::move(onLanguage));
    // The theme is looked up once, at this call: an owner that calls before one is active gets no
    // theme reaction.
    if (VmThemeContext* theme = VmThemeContext::active())
        QObject::connect(theme, &VmThemeContext::changed, owner, std::move(onTheme));
}

void followLanguageAndTheme(QObject* owner, const LocaleController* locale, const std::function<void()>& rebuild)
{
    followLanguageAndTheme(owner, locale, rebuild, rebuild);
}

} // namespace velmora
