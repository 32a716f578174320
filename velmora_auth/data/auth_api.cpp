#include "velmora_auth/data/auth_api.h"

#include "velmora_auth/data/v2_transport.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/storage/token_store.h"

#include <QPointer>

namespace velmora {

namespace {

// A session answer checked as a whole before anything is written.
struct CheckedSession
{
    Tokens tokens;
    SessionUser user;
};

CheckedSession readSessionAnswer(const QJsonObject& answer)
{
    const JsonRecordReader in(answer, QStringLiteral("answer"));
    CheckedSession session;
    session.tokens.access = in.requiredText("accessToken");
    session.tokens.refresh = in.requiredText("refreshToken");
    const JsonRecordReader user(in.requiredObject("user"), QStringLiteral("user"));
    session.user.id = user.requiredText("id");
    session.user.phone = user.requiredText("phone");
    // The session store treats an empty refresh token as damaged and a profile without an id
    // cannot be restored: storing either would sign the user out at the next start.
    if (session.tokens.refresh.isEmpty())
        throw ApiFormatError("answer member \"refreshToken\" is empty");
    if (session.user.id.isEmpty())
        throw ApiFormatError("answer member \"user.id\" is empty");
    return session;
}

CheckedSession checkSession(const QJsonObject& answer)
{
    return readRecord(u"session", readSessionAnswer, answer);
}

} // namespace

AuthApi::AuthApi(ApiClient& client, TokenStore& store, QObject* parent)
    : QObject(parent), m_client(client), m_store(store)
{
}

AuthApi::~AuthApi() = default;

QCoro::Task<OtpChallenge> AuthApi::requestOtp(QString phone)
{
    auto request =
        m_client.postJson(QStringLiteral("/auth/otp/request"), QJsonValue(QJsonObject{{"phone", phone}}), false);
    const QJsonObject answer = co_await std::move(request);
    co_return OtpChallenge::fromJson(answer, phone);
}

QCoro::Task<SessionUser> AuthApi::verifyOtp(QString challengeId, QString code)
{
    QPointer<AuthApi> self(this);
    auto request = m_client.postJson(QStringLiteral("/auth/otp/verify"),
                                     QJsonValue(QJsonObject{{"challengeId", challengeId}, {"code", code}}), false);
    const QJsonObject answer = co_await std::move(request);
    if (!self)
        throw ApiException(0, QStringLiteral("NETWORK"));
    co_return adoptSession(answer);
}

QCoro::Task<PhoneTrustStatus> AuthApi::meStatus()
{
    auto request = m_client.getJson(QStringLiteral("/me"));
    const QJsonValue answer = co_await std::move(request);
    co_return PhoneTrustStatus::fromMe(requireObject(answer, "/me"));
}

SessionUser AuthApi::adoptSession(const QJsonObject& answer)
{
    const CheckedSession session = checkSession(answer);
    // Both writes are queued back to back with nothing in between that could fail, so storage
    // ends with the new tokens and the new profile.
    m_store.write(session.tokens);
    m_store.writeProfile(Profile{{"id", session.user.id}, {"phone", session.user.phone}});
    return session.user;
}

std::optional<SessionUser> AuthApi::restoredUser() const
{
    const auto profile = m_store.profile();
    if (!m_store.tokens() || !profile || !profile->contains("id") || !profile->contains("phone"))
        return std::nullopt;
    return SessionUser{profile->value("id"), profile->value("phone")};
}

QCoro::Task<> AuthApi::logout()
{
    QPointer<AuthApi> self(this);
    auto request = m_client.postNoContent(QStringLiteral("/auth/logout"));
    std::exception_ptr other;
    try {
        co_await std::move(request);
    } catch (const ApiException&) {
        // Refused, expired or offline: the local sign-out below is what counts.
    } catch (...) {
        other = std::current_exception();
    }
    if (self)
        m_store.write(std::nullopt);
    if (other)
        std::rethrow_exception(other);
}

AuthV2Api& AuthApi::v2()
{
    if (!m_v2)
        m_v2 = std::make_unique<AuthV2Api>(std::make_unique<V2Transport>(m_client));
    return *m_v2;
}

} // namespace velmora
