#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QString>
#include <QUrl>

#include <memory>

namespace velmora::test {

// Signs in at a platform (the stand-in) with a staff code, as the program's staff sign-in does, and
// gives the session it answered ({"accessToken", "refreshToken", "user"}); empty when none came.
// The demo owner and staff code of the stand-in by default.
inline QJsonObject staffSignIn(const QString& baseUrl, const QString& phone = QStringLiteral("+213555123456"),
                               const QString& code = QStringLiteral("246810"))
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/auth/partner-code")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QByteArray body = QJsonDocument(QJsonObject{{"phone", phone}, {"code", code}}).toJson(QJsonDocument::Compact);
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !done.wait(10000))
        return {};
    return QJsonDocument::fromJson(reply->readAll()).object();
}

} // namespace velmora::test
