#include "tools/standin/standin_flaky.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTextStream>

namespace velmora::standin {

bool FlakyPlatform::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    if (m_percent <= 0)
        return StandinPlatform::handleRequest(request, socket);
    const int roll = int(QRandomGenerator::global()->bounded(200));
    if (roll < m_percent) {
        // Dropped before the server saw it.
        QTextStream(stdout) << "standin: flaky: dropped before handling" << Qt::endl;
        socket->abort();
        return true;
    }
    if (roll < 2 * m_percent) {
        // Taken, but the answer is lost: the written answer is still in the socket's buffer, and
        // aborting discards it.
        StandinPlatform::handleRequest(request, socket);
        QTextStream(stdout) << "standin: flaky: answer lost" << Qt::endl;
        socket->abort();
        return true;
    }
    if (roll < 3 * m_percent) {
        QTextStream(stdout) << "standin: flaky: 503" << Qt::endl;
        write(socket, test::FakeResponse::error(503, "UNAVAILABLE", "The platform is busy, try again"));
        return true;
    }
    return StandinPlatform::handleRequest(request, socket);
}

} // namespace velmora::standin
