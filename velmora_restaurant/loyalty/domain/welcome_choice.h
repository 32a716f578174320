#pragma once

#include "velmora_restaurant/loyalty/domain/invite_info.h"

#include <QString>

#include <array>

namespace velmora {

// The languages of the welcome message, in the editor's order.
inline const std::array<QString, 3> kWelcomeLanguages{QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")};

// What the editor opens with: the saved message's text of each language (empty where it has none),
// or, while the restaurant never saved one, the platform's default texts.
WelcomeTexts initialWelcome(const InviteInfo& info);

// What saving the typed texts sends.
struct WelcomeChoice
{
    enum class Kind {
        // Every field is blank: nothing is sent.
        empty,
        // The three default texts unchanged: null, so the platform's defaults apply again.
        restoreDefaults,
        // The languages written, each trimmed.
        message,
    };
    Kind kind{Kind::empty};
    WelcomeTexts message;
};

// Trims the typed texts of the three languages and keeps those that are not blank.
WelcomeChoice chooseWelcome(const WelcomeTexts& typed, const WelcomeTexts& defaults);

} // namespace velmora
