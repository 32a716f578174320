#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace velmora {

// Every failure of a platform API call: an error answer of the server, or no answer at all
// (status 0 with the code "NETWORK" or "REFRESH_UNAVAILABLE").
class ApiException : public std::exception
{
public:
    ApiException(int status, QString code, QString message = {}, std::optional<QJsonObject> details = std::nullopt);

    // The HTTP status, or 0 when no HTTP answer was obtained.
    int status() const { return m_status; }
    // The server's error code, or one made by the client ("NETWORK", "HTTP_500", "UNAUTHORIZED", ...).
    const QString& code() const { return m_code; }
    // The server's error message; empty when none.
    const QString& message() const { return m_message; }
    // The server's error details, when it sent an object.
    const std::optional<QJsonObject>& details() const { return m_details; }

    // The platform refused the call because the restaurant's plan locks its feature (whoever asks).
    bool planLocked() const { return m_code == QLatin1String("PLAN_FEATURE_LOCKED"); }

    // "ApiException(status, code, message)".
    QString toString() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_status{0};
    QString m_code;
    QString m_message;
    std::optional<QJsonObject> m_details;
    QByteArray m_what;
};

// A successful answer the call cannot use: its body is not JSON, or it is not the JSON object the
// call requires. Deliberately not an ApiException: the server answered, but not as agreed.
class ApiFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A successful answer longer than the client takes (ApiClient::maxAnswerBytes): it was cut off
// unread. An ApiFormatError, so every caller treats it as the unusable answer it is: the request
// reached the platform, which answered.
class AnswerTooLargeError final : public ApiFormatError
{
public:
    using ApiFormatError::ApiFormatError;
};

} // namespace velmora
