#pragma once

#include "velmora_foundation/core/storage/store_problem.h"
#include "velmora_restaurant/counter/domain/pending_op.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/pos_queue_damage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

class PosConnection;
class PosOutbox;
class PosQueueStore;

// The counter's operations that wait for the platform: kept on disk by the outbox, sent at once,
// replayed every period and as soon as the platform answers again, and what this computer holds
// matched with what the platform took (the same key is taken once). A send waits for its answer a
// short while only; an operation that cannot be stored goes out directly instead.
class PosQueueSync : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosQueueSync)

public:
    struct Timing
    {
        std::chrono::milliseconds replay;
        std::chrono::milliseconds answerWait;
    };

    // `link` and `store` must outlive it; `store` holds the operations of this restaurant and the
    // signed-in user only; they are read at once.
    PosQueueSync(PosConnection& link, PosQueueStore& store, Timing timing, QObject* parent = nullptr);
    ~PosQueueSync() override;

    // The operations waiting for the platform, oldest first.
    const QList<PendingOp>& queue() const;
    // Operations the platform refused, with their code, until dismissed.
    const QList<PendingOp>& failed() const;
    bool flushing() const;
    bool hasPendingPayment(const QString& orderId) const;
    const std::optional<StoreProblem>& storageProblem() const;
    const std::optional<PosQueueDamage>& queueDamage() const;
    void dismissQueueDamage();
    int waitingOfOthers() const { return m_waitingOfOthers; }
    bool replayScheduled() const { return m_replayTimer.isActive(); }

    // Counts the operations of other users before the first load.
    void countAtStart();
    // Arms the replay and replays once, when the first load has ended.
    void startReplaying();
    void dispose();
    // The platform answers again: what waited goes now, from the event loop.
    void connectionBack();
    // An operation was taken: what waited behind it goes now, from the event loop.
    void replayWaiting();

    // Keeps `op` on disk: false when it cannot be written on this computer.
    bool enqueue(const PendingOp& op);
    // Keeps and sends `op`, or sends it directly when it cannot be kept (its failure then says why
    // it was not saved). The order, or none when left to the outbox.
    QCoro::Task<std::optional<PosOrder>> submit(PendingOp op);
    // Sends a kept operation and waits at most the answer wait: none when it is left to the outbox.
    QCoro::Task<std::optional<PosOrder>> flushWithin(PendingOp op);
    // Posts an operation that is not kept: its failure says why it was not saved when `notSaved`.
    QCoro::Task<PosOrder> sendDirect(const PendingOp& op, std::optional<StoreProblem> notSaved);
    // Replays the waiting operations.
    QCoro::Task<> flush();
    void dismissFailed(const PendingOp& op);
    void giveUp(const PendingOp& op);

Q_SIGNALS:
    void synced(const velmora::PendingOp& op, const velmora::PosOrder& order);
    // The platform took an operation of the outbox.
    void accepted();

private:
    void replayLater();
    void replayAfterReconnection();
    void countWaitingOfOthers();

    PosConnection& m_link;
    PosQueueStore& m_store;
    Timing m_timing;
    std::unique_ptr<PosOutbox> m_outbox;
    int m_waitingOfOthers{0};
    QTimer m_replayTimer;
};

} // namespace velmora
