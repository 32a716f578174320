/*
 * Carries the welcome texts into the editor and back out: one function fills the fields, the other
 * sorts what was typed into a kind and a trimmed message. Both walk kWelcomeLanguages, so a text
 * under any other language is dropped.
 */
#include "velmora_restaurant/loyalty/domain/welcome_choice.h"

namespace velmora {

WelcomeTexts initialWelcome(const InviteInfo& info)
{
    // One source is used whole: a saved message with only "fr" opens with "ar" and "en" empty, not
    // filled from the defaults.
    const WelcomeTexts& source = info.welcomeMessage ? *info.welcomeMessage : info.welcomeDefaults;
    WelcomeTexts texts;
    for (const QString& language : kWelcomeLanguages)
        texts.insert(language, source.value(language));
    return texts;
}

WelcomeChoice chooseWelcome(const WelcomeTexts& typed, const WelcomeTexts& defaults)
{
    WelcomeChoice choice;
    bool allDefaults = true;
    for (const QString& language : kWelcomeLanguages) {
        const QString text = typed.value(language).trimmed();
        if (text.isEmpty()) {
            // A single cleared field rules out restoreDefaults, even when the other two still
            // equal their defaults.
            allDefaults = false;
            continue;
        }
        if (!defaults.contains(language) || defaults.value(language) != text)
            allDefaults = false;
        choice.message.insert(language, text);
    }
    if (choice.message.isEmpty())
        choice.kind = WelcomeChoice::Kind::empty;
    else if (allDefaults)
        choice.kind = WelcomeChoice::Kind::restoreDefaults;
    else
        choice.kind = WelcomeChoice::Kind::message;
    return choice;
}

} // namespace velmora
