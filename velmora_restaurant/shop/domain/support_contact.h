#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmora {

// Who helps the restaurant and how to reach them: its agent, or the platform's support.
struct SupportContact
{
    static constexpr QStringView agentSource = u"AGENT";
    static constexpr QStringView platformSource = u"PLATFORM";
    static constexpr QStringView noSource = u"NONE";

    // "AGENT", "PLATFORM", or "NONE" when the platform names neither.
    QString source{noSource.toString()};
    // Trimmed; may be empty.
    std::optional<QString> agentName;
    // Trimmed; none when blank.
    std::optional<QString> phone;
    // A WhatsApp click-to-chat link (see isWhatsappLink); none for anything else.
    std::optional<QString> whatsapp;

    bool isAgent() const { return source == agentSource; }
    bool hasPhone() const { return phone && !phone->trimmed().isEmpty(); }
    bool hasWhatsapp() const { return whatsapp && !whatsapp->isEmpty(); }
    // "tel:" and the phone without its spaces, dashes, dots and brackets, when that is digits with
    // an optional leading "+";
    // none otherwise (no call can be placed to anything else).
    std::optional<QUrl> telUri() const;
    std::optional<QUrl> whatsappUri() const;

    // Only an https link whose host is exactly "wa.me" or "api.whatsapp.com", without user info or
    // port: a link that merely begins like one ("https://wa.me.example.com", "https://wa.me@host")
    // would open another site.
    static bool isWhatsappLink(const QString& text);

    // The "support" member of the help answer. Anything but an object with the source "AGENT" or
    // "PLATFORM" gives the contact without a source. "source" must be a text or null, and with a
    // known source so must the other members (JsonReadError otherwise).
    static SupportContact fromJson(const QJsonValue& support);
};

} // namespace velmora
