#pragma once

#include "velmora_auth/domain/verify_state.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// The answer of one reverse-SMS status poll.
struct VerifyStatus
{
    static constexpr const char* wrongReceiver = "WRONG_RECEIVER";

    VerifyState state{VerifyState::pending};
    // verified: the session answer {"accessToken", "refreshToken", "user"}, when the server gave one.
    std::optional<QJsonObject> session;
    // pending: why an SMS that arrived was not accepted ("WRONG_RECEIVER", or a sender mismatch).
    std::optional<QString> lastMismatch;

    // Reads "status" by exact (upper-case) match; anything else is pending. Throws ApiFormatError
    // when "session" or "lastMismatch" has another type.
    static VerifyStatus parse(const QJsonObject& answer);
};

} // namespace velmora
