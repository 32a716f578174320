#pragma once

#include "velmora_foundation/core/tasks/server_clock.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

class QTimer;

namespace velmora {

class ApiClient;

// Whether the restaurant home can reach the platform, and the server's clock. Once started for a
// restaurant it sends a heartbeat, learns the server's clock and the next interval from the answer,
// and beats again that interval after each answer (so the period is the interval plus the time the
// request took, moved to end on a second of the server clock). Failures of heartbeats and of order polls count
// together: two in a row take the application offline, which emits lost() once; the next success brings it back online.
// An answer that came but could not be read (a captive portal's page, say) is a failure like a missing one: orders
// cannot arrive through it. Failures are never shown as errors. One controller per restaurant home; destroying it (or
// dispose()) stops the heartbeat, and an answer still in flight then has no effect.
class ConnectionController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ConnectionController)

public:
    static constexpr int failureThreshold = 2;
    // The value of reportPollStatus() for a poll that got no usable answer: none came (no
    // connection, time-out, refused) or what came could not be read.
    static constexpr int noAnswer = 0;

    struct Timing
    {
        // The length of one of the server's heartbeat seconds on the timer; tests shorten it.
        std::chrono::milliseconds perSecond{1000};
    };

    // `client` and `clock` (the local clock) must outlive the controller.
    explicit ConnectionController(ApiClient& client, QObject* parent = nullptr);
    ConnectionController(ApiClient& client, const Clock& clock, Timing timing, QObject* parent = nullptr);
    ~ConnectionController() override;

    // Starts the heartbeat of the restaurant, beating at once. Called as soon as the orders
    // controller has resolved the restaurant. Only the first call with a non-empty id counts: another
    // restaurant means another home and another controller. Nothing happens after dispose().
    void start(const QString& restaurantId);

    // Records the outcome of one order poll or heartbeat. Ignored after dispose().
    void reportPoll(bool ok);
    // The orders controller's report of one poll by the HTTP status of its answer, or noAnswer: a
    // 2xx status is a success, 401 is not counted (the session handling decides), anything else is a
    // failure.
    void reportPollStatus(int status);

    // The local time now plus the server clock offset; the clock of all order timing.
    QDateTime serverNow() const { return m_serverClock.now(); }
    // The same as a Clock, for controllers that take one. Lives as long as the controller.
    const Clock& serverClock() const { return m_serverClock; }

    bool online() const { return m_online; }
    // Server clock minus local clock; zero until the first heartbeat answer.
    std::chrono::milliseconds offset() const { return m_serverClock.offset(); }
    // The wait after an answer before the next heartbeat; 30 s until the server says otherwise.
    std::chrono::seconds interval() const { return m_interval; }
    // That wait as timed from now: it ends on the nearest second of the event loop's clock, with the
    // screens' one-second tick and the order polls, so the idle program wakes once a second.
    std::chrono::milliseconds nextBeatDelay() const;
    // Failed polls and heartbeats since the last success.
    int failures() const { return m_failures; }
    bool isStarted() const { return m_started; }
    bool isDisposed() const { return m_disposed; }
    // A heartbeat request is in flight.
    bool isBeating() const { return m_beating; }
    const QString& restaurantId() const { return m_restaurantId; }

    // Stops the heartbeat for good; later answers and reports change nothing.
    void dispose();

signals:
    void changed();
    // The application went offline; once per outage (the connection-lost tone).
    void lost();

private:
    void beat();
    QCoro::Task<> runBeat(QString restaurantId);

    ApiClient& m_client;
    const Clock& m_localClock;
    ServerClock m_serverClock;
    Timing m_timing;
    QTimer* m_timer{nullptr};
    QString m_restaurantId;
    std::chrono::seconds m_interval{30};
    int m_failures{0};
    bool m_online{true};
    bool m_started{false};
    bool m_disposed{false};
    bool m_beating{false};
};

} // namespace velmora
