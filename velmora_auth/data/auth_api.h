#pragma once

#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/domain/otp_challenge.h"
#include "velmora_auth/domain/phone_trust_status.h"
#include "velmora_auth/domain/session_user.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmora {

class ApiClient;
class TokenStore;

// The application's side of sign-in over the shared ApiClient: the one-time code by SMS, the
// user's phone trust, the adoption of a session answer into the session store, the restore of a
// stored session and sign-out. Owns the one AuthV2Api of the run. Requests fail with the client's
// ApiException; an answer that cannot be read fails with ApiFormatError.
class AuthApi : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AuthApi)

public:
    // `client` and `store` (the client's session store) must outlive the API.
    AuthApi(ApiClient& client, TokenStore& store, QObject* parent = nullptr);
    ~AuthApi() override;

    ApiClient& client() const { return m_client; }

    // POST "/auth/otp/request" {"phone"}.
    QCoro::Task<OtpChallenge> requestOtp(QString phone);
    // POST "/auth/otp/verify" {"challengeId", "code"}; the answer is adopted as the new session.
    QCoro::Task<SessionUser> verifyOtp(QString challengeId, QString code);
    // GET "/me", authenticated.
    QCoro::Task<PhoneTrustStatus> meStatus();

    // Stores a session answer {"accessToken", "refreshToken", "user": {"id", "phone"}}. The whole
    // answer is checked first: a malformed one throws ApiFormatError and leaves the stored session
    // exactly as it was; a good one replaces tokens and profile together.
    SessionUser adoptSession(const QJsonObject& answer);
    // The stored user, when tokens are stored with a profile holding "id" and "phone".
    std::optional<SessionUser> restoredUser() const;
    // POST "/auth/logout", authenticated. The server's refusal or silence is ignored; the stored
    // session is cleared in every case.
    QCoro::Task<> logout();

    // The verification API over the same client, created on first use.
    AuthV2Api& v2();

private:
    ApiClient& m_client;
    TokenStore& m_store;
    std::unique_ptr<AuthV2Api> m_v2;
};

} // namespace velmora
