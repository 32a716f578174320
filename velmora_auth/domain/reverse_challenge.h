#pragma once

#include "velmora_auth/domain/operator.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <chrono>

namespace velmora {

// One reverse-SMS verification: the user sends `smsBody` from the SIM of `phone` to the receiver
// number, and the server notices its arrival. Immutable once read.
struct ReverseChallenge
{
    QString requestId;
    QString pollToken;
    QString phone;         // the number being verified, international form
    QString receiverPhone; // where the SMS must go
    Operator receiverOperator{Operator::mobilis};
    QString code;    // the challenge code, sent back when switching operator
    QString smsBody; // the exact text to send
    QString androidLink;
    QString iosLink;
    QString smstoLink; // payload of the QR code
    QDateTime expiresAt;
    std::chrono::seconds pollInterval{3};  // held between 2 and 30 s
    std::chrono::seconds manualAfter{120}; // when to offer manual help
    bool failover{false};

    static constexpr std::chrono::seconds minPollInterval{2};
    static constexpr std::chrono::seconds maxPollInterval{30};

    // Throws ApiFormatError when a required member is missing or any member has another type.
    static ReverseChallenge fromJson(const QJsonObject& answer);

    bool operator==(const ReverseChallenge&) const = default;
};

} // namespace velmora
