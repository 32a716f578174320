#pragma once

#include <functional>

class QObject;

namespace velmora {

class LocaleController;

// Runs `onLanguage` after every change of the interface language (when there is a `locale`) and
// `onTheme` after every change of the theme in force (when the application has one), for as long as
// `owner` lives. A screen shows its texts and the colours it sets in code again this way.
void followLanguageAndTheme(QObject* owner, const LocaleController* locale, std::function<void()> onLanguage,
                            std::function<void()> onTheme);

// One reaction to both changes.
void followLanguageAndTheme(QObject* owner, const LocaleController* locale, const std::function<void()>& rebuild);

// A member of `owner` for both changes, e.g. followLanguageAndTheme(this, &m_locale, &Page::rebuild).
template <class Owner, class Base>
void followLanguageAndTheme(Owner* owner, const LocaleController* locale, void (Base::*rebuild)())
{
    followLanguageAndTheme(owner, locale, std::function<void()>([owner, rebuild] { (owner->*rebuild)(); }));
}

// A member of `owner` for each change.
template <class Owner, class LanguageBase, class ThemeBase>
void followLanguageAndTheme(Owner* owner, const LocaleController* locale, void (LanguageBase::*onLanguage)(),
                            void (ThemeBase::*onTheme)())
{
    followLanguageAndTheme(
        owner, locale, [owner, onLanguage] { (owner->*onLanguage)(); }, [owner, onTheme] { (owner->*onTheme)(); });
}

} // namespace velmora
