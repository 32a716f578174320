#pragma once

#include "velmora_auth/data/auth_v2_transport.h"
#include "velmora_auth/domain/auth_methods.h"
#include "velmora_auth/domain/operator.h"
#include "velmora_auth/domain/reverse_challenge.h"
#include "velmora_auth/domain/verify_challenge.h"
#include "velmora_auth/domain/verify_status.h"

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmora {

// The platform's verification and identity endpoints: sign-in capabilities, reverse-SMS
// verification, sign-in with a code read out by the platform or an agent, emergency sign-in,
// change and confirmation of the sign-in phone, and account deletion. Every call but methods()
// fails with AuthV2Exception for refusals and network problems, and with ApiFormatError for an
// answer it cannot read. A "session answer" is the raw {"accessToken", "refreshToken", "user"}
// object, which AuthApi::adoptSession stores.
class AuthV2Api
{
public:
    explicit AuthV2Api(std::unique_ptr<AuthV2Transport> transport);

    // GET "/auth/methods". Never fails: any failure gives the all-false capabilities.
    QCoro::Task<AuthMethods> methods();
    // POST "/auth/verify/start" {"phone"}.
    QCoro::Task<VerifyChallenge> start(QString phone);
    // POST "/auth/verify/status" {"requestId", "pollToken"}.
    QCoro::Task<VerifyStatus> status(ReverseChallenge challenge);
    // POST "/auth/verify/switch" {"requestId", "pollToken", "code", "operator"}: a new challenge.
    QCoro::Task<ReverseChallenge> switchTo(ReverseChallenge challenge, Operator op);
    // POST "/auth/partner-code" {"phone", "code"}: a session answer.
    QCoro::Task<QJsonObject> partnerCode(QString phone, QString code);
    // POST "/auth/emergency/start" {"phone", "deviceId"} ("deviceId" only when given): a session answer.
    QCoro::Task<QJsonObject> emergencyStart(QString phone, std::optional<QString> deviceId);
    // POST "/auth/phone/start" {"phone"}, authenticated.
    QCoro::Task<VerifyChallenge> phoneStart(QString phone);
    // POST "/auth/phone/confirm" {"challengeId", "code"}, authenticated: a session answer.
    QCoro::Task<QJsonObject> phoneConfirm(QString challengeId, QString code);

    // Account deletion; all authenticated POSTs whose raw answers the deletion screen reads.
    QCoro::Task<QJsonObject> deletionPreview();
    QCoro::Task<VerifyChallenge> deletionStart();
    QCoro::Task<QJsonObject> deletionStatus(ReverseChallenge challenge, std::optional<qint64> acceptPointsLossMinor);
    QCoro::Task<QJsonObject> deletionConfirm(QString challengeId, QString code,
                                             std::optional<qint64> acceptPointsLossMinor);
    QCoro::Task<QJsonObject> deletionFinalize(QString ticket);

private:
    QCoro::Task<VerifyChallenge> postChallenge(QString path, QJsonObject body, bool auth);

    std::unique_ptr<AuthV2Transport> m_transport;
};

} // namespace velmora
