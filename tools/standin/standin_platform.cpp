#include "tools/standin/standin_platform.h"

#include <QHttpServerRequest>
#include <QTextStream>

namespace velmora::standin {

bool StandinPlatform::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QString base = QStringLiteral("/v1");
    const QString path = request.url().path();
    if (!m_guards.isEmpty() && path.startsWith(base + QLatin1Char('/'))) {
        QByteArray method;
        switch (request.method()) {
        case QHttpServerRequest::Method::Get:
            method = "GET";
            break;
        case QHttpServerRequest::Method::Post:
            method = "POST";
            break;
        case QHttpServerRequest::Method::Put:
            method = "PUT";
            break;
        case QHttpServerRequest::Method::Patch:
            method = "PATCH";
            break;
        case QHttpServerRequest::Method::Delete:
            method = "DELETE";
            break;
        default:
            break;
        }
        QByteArray authorization;
        for (const auto& [name, value] : request.headers()) {
            if (name.compare("authorization", Qt::CaseInsensitive) == 0)
                authorization = value;
        }
        for (const Guard& guard : std::as_const(m_guards)) {
            if (const std::optional<test::FakeResponse> refused = guard(method, path.mid(base.size()), authorization)) {
                QTextStream(stdout) << method << ' ' << path << " (" << refused->status << ')' << Qt::endl;
                write(socket, *refused);
                return true;
            }
        }
    }
    return test::FakePlatform::handleRequest(request, socket);
}

} // namespace velmora::standin
