#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// A verification answered by typing a code that the server sent.
struct EnterCodeChallenge
{
    QString challengeId;
    QString phone; // empty when the answer names none
    int resendAfterSeconds{0};
    bool devSms{false};

    // Throws ApiFormatError when a member is missing or of another type.
    static EnterCodeChallenge fromJson(const QJsonObject& answer);

    bool operator==(const EnterCodeChallenge&) const = default;
};

} // namespace velmora
