/*
 * Turns each verification, sign-in and deletion step into one request on the owned transport and
 * hands back either a parsed record or the raw answer. Calls that yield a challenge go through
 * postChallenge(), which parses the answer. Calls that yield a session or deletion answer return
 * the transport's task directly, so parsing is left to the caller. The object keeps no state
 * between calls: the caller holds the ReverseChallenge, challenge id or ticket and passes it back
 * in. Failures surface when the returned task is awaited.
 */
#include "velmora_auth/data/auth_v2_api.h"

#include <QJsonValue>

namespace velmora {

namespace {

constexpr bool kAuth = true;
constexpr bool kNoAuth = false;

QJsonObject pollBody(const ReverseChallenge& challenge)
{
    // This pair identifies a running reverse verification, and status(), switchTo() and
    // deletionStatus() all send it.
    return QJsonObject{{"requestId", challenge.requestId}, {"pollToken", challenge.pollToken}};
}

void addPointsLoss(QJsonObject& body, const std::optional<qint64>& acceptPointsLossMinor)
{
    // An empty optional leaves the key out altogether, while a present 0 is sent as 0, so the
    // server can tell the two apart. JSON numbers are doubles here, which hold whole amounts
    // exactly up to 2^53.
    if (acceptPointsLossMinor)
        body.insert("acceptPointsLossMinor", static_cast<double>(*acceptPointsLossMinor));
}

} // namespace

AuthV2Api::AuthV2Api(std::unique_ptr<AuthV2Transport> transport) : m_transport(std::move(transport)) {}

// The coroutines below touch no member after their first suspension, so the API object only has
// to live as long as the calls are started from it.

QCoro::Task<AuthMethods> AuthV2Api::methods()
{
    auto request = m_transport->get(QStringLiteral("/auth/methods"));
    try {
        // A failure kept in the request's task is rethrown at this co_await, so the await has to
        // stay inside the try for the fallback to work.
        const QJsonValue answer = co_await std::move(request);
        co_return AuthMethods::fromJson(answer);
    } catch (...) {
        // Capabilities are a hint: without them every switch stays off.
        co_return AuthMethods();
    }
}

QCoro::Task<VerifyChallenge> AuthV2Api::postChallenge(QString path, QJsonObject body, bool auth)
{
    // Path and body are taken by value and moved on, so the caller's strings may be gone before
    // the answer arrives.
    auto request = m_transport->post(std::move(path), std::move(body), auth);
    const QJsonObject answer = co_await std::move(request);
    co_return parseChallenge(answer);
}

QCoro::Task<VerifyChallenge> AuthV2Api::start(QString phone)
{
    return postChallenge(QStringLiteral("/auth/verify/start"), QJsonObject{{"phone", phone}}, kNoAuth);
}

QCoro::Task<VerifyStatus> AuthV2Api::status(ReverseChallenge challenge)
{
    auto request = m_transport->post(QStringLiteral("/auth/verify/status"), pollBody(challenge), kNoAuth);
    const QJsonObject answer = co_await std::move(request);
    co_return VerifyStatus::parse(answer);
}

QCoro::Task<ReverseChallenge> AuthV2Api::switchTo(ReverseChallenge challenge, Operator op)
{
    QJsonObject body = pollBody(challenge);
    // The switch sends the poll pair plus the current code and the chosen operator. The challenge
    // passed in is not updated; the one to go on with is parsed from the answer.
    body.insert("code", challenge.code);
    body.insert("operator", operatorCode(op));
    auto request = m_transport->post(QStringLiteral("/auth/verify/switch"), body, kNoAuth);
    const QJsonObject answer = co_await std::move(request);
    co_return ReverseChallenge::fromJson(answer);
}

QCoro::Task<QJsonObject> AuthV2Api::partnerCode(QString phone, QString code)
{
    return m_transport->post(QStringLiteral("/auth/partner-code"), QJsonObject{{"phone", phone}, {"code", code}},
                             kNoAuth);
}

QCoro::Task<QJsonObject> AuthV2Api::emergencyStart(QString phone, std::optional<QString> deviceId)
{
    QJsonObject body{{"phone", phone}};
    if (deviceId)
        body.insert("deviceId", *deviceId);
    return m_transport->post(QStringLiteral("/auth/emergency/start"), body, kNoAuth);
}

QCoro::Task<VerifyChallenge> AuthV2Api::phoneStart(QString phone)
{
    return postChallenge(QStringLiteral("/auth/phone/start"), QJsonObject{{"phone", phone}}, kAuth);
}

QCoro::Task<QJsonObject> AuthV2Api::phoneConfirm(QString challengeId, QString code)
{
    return m_transport->post(QStringLiteral("/auth/phone/confirm"),
                             QJsonObject{{"challengeId", challengeId}, {"code", code}}, kAuth);
}

QCoro::Task<QJsonObject> AuthV2Api::deletionPreview()
{
    return m_transport->post(QStringLiteral("/me/deletion/preview"), QJsonObject(), kAuth);
}

QCoro::Task<VerifyChallenge> AuthV2Api::deletionStart()
{
    return postChallenge(QStringLiteral("/me/deletion/start"), QJsonObject(), kAuth);
}

QCoro::Task<QJsonObject> AuthV2Api::deletionStatus(ReverseChallenge challenge,
                                                   std::optional<qint64> acceptPointsLossMinor)
{
    // Sends the same poll pair as status(), but authenticated and with the answer left raw,
    // because it can carry a deletion result that parseDeletionOutcome() reads.
    QJsonObject body = pollBody(challenge);
    addPointsLoss(body, acceptPointsLossMinor);
    return m_transport->post(QStringLiteral("/me/deletion/status"), body, kAuth);
}

QCoro::Task<QJsonObject> AuthV2Api::deletionConfirm(QString challengeId, QString code,
                                                    std::optional<qint64> acceptPointsLossMinor)
{
    QJsonObject body{{"challengeId", challengeId}, {"code", code}};
    addPointsLoss(body, acceptPointsLossMinor);
    return m_transport->post(QStringLiteral("/me/deletion/confirm"), body, kAuth);
}

QCoro::Task<QJsonObject> AuthV2Api::deletionFinalize(QString ticket)
{
    return m_transport->post(QStringLiteral("/me/deletion/finalize"), QJsonObject{{"ticket", ticket}}, kAuth);
}

} // namespace velmora
