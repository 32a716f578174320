#include "velmora_restaurant/shell/state/connection_controller.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/shell/domain/heartbeat.h"
#include "velmora_restaurant/shell/domain/shell_log_tag.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace velmora {

ConnectionController::ConnectionController(ApiClient& client, QObject* parent)
    : ConnectionController{client, Clock::system(), Timing{}, parent}
{
}

ConnectionController::ConnectionController(ApiClient& client, const Clock& clock, Timing timing, QObject* parent)
    : QObject{parent}, m_client{client}, m_localClock{clock},
      m_serverClock{clock}, m_timing{timing}, m_timer{new QTimer{this}}
{
    prepareOnTheSecond(*m_timer);
    connect(m_timer, &QTimer::timeout, this, &ConnectionController::beat);
}

ConnectionController::~ConnectionController()
{
    dispose();
}

void ConnectionController::start(const QString& restaurantId)
{
    if (m_started || m_disposed || restaurantId.isEmpty())
        return;
    m_started = true;
    m_restaurantId = restaurantId;
    beat();
}

void ConnectionController::dispose()
{
    m_disposed = true;
    m_timer->stop();
}

void ConnectionController::reportPoll(bool ok)
{
    if (m_disposed)
        return;
    if (ok) {
        m_failures = 0;
        if (!m_online) {
            m_online = true;
            emit changed();
        }
        return;
    }
    ++m_failures;
    if (m_failures >= failureThreshold && m_online) {
        m_online = false;
        QPointer<ConnectionController> self{this};
        emit lost();
        if (self)
            emit changed();
    }
}

void ConnectionController::reportPollStatus(int status)
{
    if (status == 401)
        return;
    reportPoll(status >= 200 && status < 300);
}

void ConnectionController::beat()
{
    if (m_beating || m_disposed)
        return;
    m_beating = true;
    launchTask(runBeat(m_restaurantId), kHeartbeatLogTag, this);
}

QCoro::Task<> ConnectionController::runBeat(QString restaurantId)
{
    QPointer<ConnectionController> self{this};
    const QString path = organizationPath(restaurantId, u"heartbeat");
    std::optional<Heartbeat> heartbeat;
    // The outcome to record: none for a client error, which leaves the state to the order poll. A
    // missing answer, a server failure and an answer that cannot be read (a captive portal's or a
    // filtering proxy's page) count against the connection: none of them brings orders.
    std::optional<bool> outcome;
    try {
        QCoro::Task<QJsonObject> request = m_client.postJson(path);
        const QJsonObject answer = co_await std::move(request);
        if (!self)
            co_return;
        heartbeat = Heartbeat::fromJson(answer);
        outcome = true;
    } catch (const ApiException& e) {
        if (!self)
            co_return;
        qDebug().noquote() << kHeartbeatLogTag + QStringLiteral(" status=") + QString::number(e.status()) +
                                  QStringLiteral(" code=") + e.code() + QStringLiteral(" message=") + e.message();
        if (e.status() == 0 || e.status() >= 500)
            outcome = false;
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        qDebug().noquote() << kHeartbeatLogTag << e.what();
        outcome = false;
    }
    m_beating = false;
    // Disposed meanwhile: the answer no longer matters.
    if (m_disposed)
        co_return;
    if (heartbeat) {
        // Taken at receipt, so the request's travel time stays in the offset: as close as one
        // exchange can tell.
        const std::chrono::milliseconds offset{m_localClock.now().msecsTo(heartbeat->serverTime)};
        m_serverClock.setOffset(offset);
        m_interval = heartbeat->heartbeatSeconds;
    }
    if (outcome)
        reportPoll(*outcome);
    // A listener of lost() may have ended the home.
    if (!self || m_disposed)
        co_return;
    m_timer->stop();
    m_timer->start(nextBeatDelay());
}

std::chrono::milliseconds ConnectionController::nextBeatDelay() const
{
    return onTheSecond(std::chrono::milliseconds(m_interval.count() * m_timing.perSecond.count()));
}

} // namespace velmora
