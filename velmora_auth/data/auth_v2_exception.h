#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace velmora {

// The failure of every verification, phone-change and account-deletion call: a refusal of the
// server, or no answer at all (status 0).
class AuthV2Exception : public std::exception
{
public:
    AuthV2Exception(int status, QString code);

    int status() const { return m_status; }
    // The server's error code, or the client's own ("NETWORK", "REFRESH_UNAVAILABLE", "HTTP_500").
    const QString& code() const { return m_code; }
    bool isNetwork() const { return m_status == 0; }

    // "AuthV2Exception(status, code)".
    QString toString() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_status{0};
    QString m_code;
    QByteArray m_what;
};

} // namespace velmora
