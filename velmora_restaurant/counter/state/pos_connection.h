#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/domain/pending_op.h"

#include <QDebug>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <type_traits>

class QTimer;

namespace velmora {

class Clock;
class PosApi;

// What every part of the counter shares: the platform's API for one restaurant, the clock, whether
// the platform answers, whether the first load has ended, and whether the counter was disposed.
// The parts tell the screens of a change through it (`changed()`), once the counter is disposed
// no more.
class PosConnection : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosConnection)

public:
    // `api` and `clock` must outlive it.
    PosConnection(PosApi& api, QString restaurantId, const Clock& clock, QObject* parent = nullptr);

    PosApi& api() const { return m_api; }
    const QString& restaurantId() const { return m_restaurantId; }
    const Clock& clock() const { return m_clock; }
    // The last request that reports it reached the platform.
    bool online() const { return m_online; }
    // Until the counter's first load has ended.
    bool loading() const { return m_loading; }
    void setLoaded() { m_loading = false; }
    bool disposed() const { return m_disposed; }
    void dispose() { m_disposed = true; }

    void notify();
    // Tells `answersAgain()` when the platform answers again after it did not.
    void setReached(bool online);
    // A fresh idempotency key.
    QString newKey() const;
    // An operation of the outbox; its key is the body's "opKey".
    PendingOp operation(const QString& kind, const QString& path, const QJsonObject& body, const QString& label) const;
    // Starts `timer` for about `period`, ending on a whole second of the clock; not once disposed.
    void rearm(QTimer& timer, std::chrono::milliseconds period);

    // Runs a call that sends the platform an action that is never queued: reaching the platform
    // marks the counter online; failing throws the call's ActionFailure (no answer marks it offline).
    // Without `tellsConnection` the call leaves the online flag alone.
    template <class T> QCoro::Task<T> direct(QCoro::Task<T> call, bool tellsConnection = true);

Q_SIGNALS:
    void changed();
    // The platform answers again.
    void answersAgain();

private:
    PosApi& m_api;
    QString m_restaurantId;
    const Clock& m_clock;
    bool m_online{true};
    bool m_loading{true};
    bool m_disposed{false};
};

// Runs a load: its value, or none when it failed in any way (a malformed answer is a failed load
// like any other). `noAnswer` tells whether the platform could not be reached.
template <class T> QCoro::Task<std::optional<T>> counterLoad(QCoro::Task<T> call, bool* noAnswer)
{
    try {
        co_return co_await std::move(call);
    } catch (const ApiException& error) {
        *noAnswer = error.status() == 0;
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "a counter load failed:" << error.what();
    }
    co_return std::nullopt;
}

template <class T> QCoro::Task<T> PosConnection::direct(QCoro::Task<T> call, bool tellsConnection)
{
    QPointer<PosConnection> self(this);
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(call);
            if (self && tellsConnection)
                setReached(true);
        } else {
            T value = co_await std::move(call);
            if (self && tellsConnection)
                setReached(true);
            co_return value;
        }
    } catch (const ApiException& error) {
        if (self) {
            if (error.status() == 0 && tellsConnection)
                setReached(false);
            notify();
        }
        throw mapActionError(error);
    } catch (const ActionFailure&) {
        throw;
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "an answer does not read:" << error.what();
        throw ActionFailure(ActionFailKind::generic);
    }
}

} // namespace velmora
