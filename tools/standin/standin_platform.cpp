/*
 * Puts the guards ahead of the fake platform's routing: for a request inside the API they are
 * asked in the order they were added, and the first refusal is logged, sent and ends the handling.
 */
#include "tools/standin/standin_platform.h"

#include <QTextStream>

namespace velmora::standin {

void StandinPlatform::handle(test::RecordedRequest request, QTcpSocket* socket)
{
    if (!m_guards.isEmpty() && insideApi(request)) {
        const QByteArray authorization = request.header("authorization");
        for (const Guard& guard : std::as_const(m_guards)) {
            if (const std::optional<test::FakeResponse> refused = guard(request.method, request.path, authorization)) {
                QTextStream(stdout) << request.method << " /v1" << request.path << " (" << refused->status << ')'
                                    << Qt::endl;
                write(socket, *refused);
                return;
            }
        }
    }
    // The request is moved only here, after the guards have read it.
    test::FakePlatform::handle(std::move(request), socket);
}

} // namespace velmora::standin
