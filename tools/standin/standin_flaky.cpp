#include "tools/standin/standin_flaky.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

namespace velmora::standin {

void FlakyPlatform::handle(test::RecordedRequest request, QTcpSocket* socket)
{
    if (m_percent <= 0)
        return StandinPlatform::handle(std::move(request), socket);
    const int roll = int(QRandomGenerator::global()->bounded(200));
    if (roll < m_percent) {
        // Dropped before the server saw it.
        QTextStream(stdout) << "standin: flaky: dropped before handling" << Qt::endl;
        socket->abort();
        return;
    }
    if (roll < 2 * m_percent) {
        // Taken, but the answer is lost: the written answer is still in the socket's buffer, and
        // aborting discards it.
        StandinPlatform::handle(std::move(request), socket);
        QTextStream(stdout) << "standin: flaky: answer lost" << Qt::endl;
        socket->abort();
        return;
    }
    if (roll < 3 * m_percent) {
        QTextStream(stdout) << "standin: flaky: 503" << Qt::endl;
        write(socket, test::FakeResponse::error(503, "UNAVAILABLE", "The platform is busy, try again"));
        return;
    }
    if (roll < 4 * m_percent) {
        // Held on the way: requests sent after it on other connections are taken first, as on a
        // network that reorders.
        const int late = 100 + int(QRandomGenerator::global()->bounded(1000));
        QTextStream(stdout) << "standin: flaky: held " << late << " ms" << Qt::endl;
        QPointer<QTcpSocket> connection(socket);
        QTimer::singleShot(late, this, [this, connection, request = std::move(request)]() mutable {
            if (connection && connection->state() == QAbstractSocket::ConnectedState)
                StandinPlatform::handle(std::move(request), connection);
        });
        return;
    }
    StandinPlatform::handle(std::move(request), socket);
}

} // namespace velmora::standin
