#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// How far the signed-in user's phone number is trusted.
struct PhoneTrustStatus
{
    static constexpr const char* simVerified = "SIM_VERIFIED";
    static constexpr const char* unverified = "UNVERIFIED";

    std::optional<QString> phone;
    QString phoneVerification{QString::fromLatin1(simVerified)};
    bool phoneReassigned{false}; // the SIM's owner confirmed this number on another account

    // The number must still be confirmed: it is known, not reassigned, and not verified by SIM.
    bool partnerNeedsConfirm() const;

    // Reads the answer of "/me". Throws ApiFormatError when a member read here has another type.
    static PhoneTrustStatus fromMe(const QJsonObject& me);

    bool operator==(const PhoneTrustStatus&) const = default;
};

} // namespace velmora
