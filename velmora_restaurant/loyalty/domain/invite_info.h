#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace velmora {

// A welcome text per language code ("ar", "fr", "en").
using WelcomeTexts = QMap<QString, QString>;

// The restaurant's sign-up code: the code, the link its QR image carries, the short address shown
// to people, the welcome message new customers see after scanning (none while the restaurant never
// saved one: they then see the platform's defaults), and the reward per invited customer.
struct InviteInfo
{
    QString code;
    // The full link, encoded in the QR image and copied.
    QString link;
    // The short form of the link shown on screen and on the poster.
    QString displayAddress;
    // None: never saved (the defaults apply). An empty map is a saved message without any text,
    // which is not the same.
    std::optional<WelcomeTexts> welcomeMessage;
    WelcomeTexts welcomeDefaults;
    // Minor units; 0 when the platform set no reward.
    qint64 rewardMinor{0};

    // "code", "url" and "displayUrl" must be texts; "welcomeDefaults" an object of texts;
    // "welcomeMessage" null, absent or an object of texts; "reward" an optional object whose
    // optional "amountMinor" is a number, truncated toward zero. Anything else throws JsonReadError.
    static InviteInfo fromJson(const QJsonObject& json);

    bool operator==(const InviteInfo&) const = default;
};

// How many people scanned the code, signed up with it and ordered afterwards.
struct InviteStats
{
    qint64 scanned{0};
    qint64 registered{0};
    qint64 ordered{0};

    // All three members are required whole numbers; anything else throws JsonReadError.
    static InviteStats fromJson(const QJsonObject& json);

    bool operator==(const InviteStats&) const = default;
};

} // namespace velmora
