#pragma once

#include "tests/support/fake_platform.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace velmora::standin {

// The local stand-in of the platform for running the program by hand: it keeps a little state
// (sessions for now) and answers like the platform, with its error body for everything it does
// not know. Each area of the platform adds its routes in its own install function.
class Standin : public QObject
{
    Q_OBJECT
public:
    explicit Standin(quint16 port, QObject* parent = nullptr);

    bool isListening() const { return m_platform.isListening(); }
    QString baseUrl() const { return m_platform.baseUrl(); }

    // Issues a fresh token pair for a user; used by the sign-in routes.
    QJsonObject issueTokens(const QString& userId);
    // The user of a bearer token, or the empty text.
    QString userForAccessToken(const QByteArray& authorization) const;

private:
    void installAuthRoutes();

    test::FakePlatform m_platform;
    QHash<QString, QString> m_accessTokens;  // token -> user id
    QHash<QString, QString> m_refreshTokens; // token -> user id
};

} // namespace velmora::standin
