#pragma once

#include "velmora_auth/domain/enter_code_challenge.h"
#include "velmora_auth/domain/reverse_challenge.h"

#include <QJsonObject>

#include <variant>

namespace velmora {

// What a verification start hands out: an SMS for the user to send, or a code to type.
using VerifyChallenge = std::variant<ReverseChallenge, EnterCodeChallenge>;

// "mode" "send_sms" is a reverse-SMS challenge; anything else a typed-code challenge. Throws
// ApiFormatError when the chosen record cannot be read.
VerifyChallenge parseChallenge(const QJsonObject& answer);

} // namespace velmora
