#include "tools/standin/standin.h"

#include <QJsonObject>
#include <QUuid>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

Standin::Standin(quint16 port, QObject* parent) : QObject(parent), m_platform(this, port, "/v1")
{
    m_platform.setConsoleLog(true);
    installAuthRoutes();
}

QJsonObject Standin::issueTokens(const QString& userId)
{
    const QString access = "sa-" + QUuid::createUuid().toString(QUuid::Id128);
    const QString refresh = "sr-" + QUuid::createUuid().toString(QUuid::Id128);
    m_accessTokens.insert(access, userId);
    m_refreshTokens.insert(refresh, userId);
    return QJsonObject{{"accessToken", access}, {"refreshToken", refresh}};
}

QString Standin::userForAccessToken(const QByteArray& authorization) const
{
    if (!authorization.startsWith("Bearer "))
        return {};
    return m_accessTokens.value(QString::fromLatin1(authorization.mid(7)));
}

void Standin::installAuthRoutes()
{
    // A refresh token is good once: the answer carries a new pair, as the platform rotates them.
    m_platform.on("POST", "/auth/refresh", [this](const RecordedRequest& r) {
        const QString token = r.object().value("refreshToken").toString();
        if (token.isEmpty())
            return FakeResponse::error(400, "VALIDATION_ERROR", "refreshToken is required");
        const QString user = m_refreshTokens.take(token);
        if (user.isEmpty())
            return FakeResponse::error(401, "INVALID_REFRESH_TOKEN", "Session expired, please sign in again");
        return FakeResponse::json(issueTokens(user));
    });
}

} // namespace velmora::standin
