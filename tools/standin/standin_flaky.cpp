/*
 * Puts faults in front of StandinPlatform::handle, which does the real answering. Each request
 * first passes the captive portal's time window and then, if a percentage is set, one random roll
 * that picks a single fate: dropped, handled with its answer lost, refused with 503, held, or
 * passed on untouched. The portal comes first, so no fault is rolled while it is up.
 */
#include "tools/standin/standin_flaky.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

namespace velmora::standin {

void FlakyPlatform::setCaptivePortal(int afterSeconds, int forSeconds)
{
    m_portalClock.start();
    // With afterSeconds 10 and forSeconds 30 the window is 10000 to 40000 ms, the end excluded. A
    // negative delay counts as 0, and -1 as the end means no end.
    m_portalFrom = qint64(qMax(0, afterSeconds)) * 1000;
    m_portalUntil = forSeconds > 0 ? m_portalFrom + qint64(forSeconds) * 1000 : -1;
}

bool FlakyPlatform::behindCaptivePortal() const
{
    // Tested before the clock is read, because the clock has not been started until a portal is
    // set.
    if (m_portalFrom < 0)
        return false;
    const qint64 now = m_portalClock.elapsed();
    return now >= m_portalFrom && (m_portalUntil < 0 || now < m_portalUntil);
}

void FlakyPlatform::handle(test::RecordedRequest request, QTcpSocket* socket)
{
    const bool portal = behindCaptivePortal();
    // The window is only looked at when a request arrives, so a change is announced by the first
    // request after it, once.
    if (portal != m_portalShown) {
        m_portalShown = portal;
        QTextStream(stdout) << (portal ? "standin: captive portal: every request now gets its sign-in page"
                                       : "standin: captive portal: gone, the platform answers again")
                            << Qt::endl;
    }
    if (portal) {
        write(socket, test::FakeResponse::raw(200,
                                              "<!DOCTYPE html><html><head><title>Wi-Fi login</title></head><body>"
                                              "<form action=\"/login\" method=\"post\"><h1>Welcome</h1><p>Sign "
                                              "in to use the Internet.</p><input name=\"room\"><button>Connect"
                                              "</button></form></body></html>",
                                              "text/html; charset=utf-8"));
        return;
    }
    if (m_percent <= 0)
        return StandinPlatform::handle(std::move(request), socket);
    // Out of 200, so each band of m_percent values is half that percentage: with 20, rolls 0-19
    // drop, 20-39 lose the answer, 40-59 get 503, 60-79 are held and 80-199 pass.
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
        // The socket may be deleted during the wait, and the guarded pointer then turns null.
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
