#pragma once

#include "velmora_foundation/core/storage/store_problem.h"
#include "velmora_restaurant/counter/domain/pending_op.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/pos_queue_damage.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

class ApiException;
class Clock;
class PosApi;
class PosQueueStore;

// The counter's operations that must not be lost: new orders, additions and payments. Each is on
// disk before the cashier hears it was saved, is posted with its idempotency key until the platform
// takes it, and is replayed oldest first. The counter controller owns it and reports its state.
//
// What this guards against, beyond keeping operations in order:
// - a program killed at any instant: an operation is stored (synchronously) before it counts as
//   saved, and a failed write is reported instead;
// - a platform that is slow, overloaded or signs the user out: only a refusal of the operation
//   itself (isRefusal) ends its life; no answer, 5xx, 408, 429 and 401 keep it, key and all, tried
//   again a few times at once and then at growing intervals (ended early whenever another
//   operation goes through), with its tries and last error shown, until it goes through, or a day
//   after it was made (or when the cashier says so) it is given up and kept among the refused ones
//   (`PendingOp::notSent`) until dismissed;
// - a counter stalled by its own disk: the queue is written only when the operations it holds
//   change, never at a failed attempt;
// - a lossy network that reorders: an operation on an order waits until every earlier one on that
//   order got its answer, so a payment never reaches the platform before the addition it pays;
// - a long queue after a time offline on a slow, lossy network: a replay posts operations of
//   different orders side by side (`inFlightAtMost`), so one held-up answer does not hold up the
//   rest; those of one order still go one at a time, in the order made;
// - the same operation posted twice at once (the immediate attempt and a replay): an operation in
//   flight is not posted again until its answer came, so `synced` runs once for it;
// - refused operations lost with the program: they stay stored, with their bodies, until the
//   cashier dismisses them, so a sale can really be redone.
// One outbox serves one restaurant, over a store of that restaurant and user only.
class PosOutbox : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosOutbox)

public:
    // `api` and `store` must outlive the outbox. Reads the stored operations at once: the waiting
    // ones into the queue, the refused ones into `failed`, so nothing new is ever stored over them.
    PosOutbox(PosApi& api, QString restaurantId, PosQueueStore& store, const Clock& clock, QObject* parent = nullptr);
    ~PosOutbox() override;

    // Waiting operations, oldest first.
    const QList<PendingOp>& queue() const { return m_queue; }
    // Refused operations with the platform's code, most recent last.
    const QList<PendingOp>& failed() const { return m_failed; }
    // A replay is running.
    bool flushing() const { return m_flushing; }
    // A payment of this order waits in the queue: a second payment would pay it twice.
    bool hasPendingPayment(const QString& orderId) const;
    // Why operations cannot be stored on this computer now: the last write failed, or the store
    // refuses writes; none once one succeeded.
    const std::optional<StoreProblem>& storeProblem() const { return m_storeProblem; }
    // The latest stored operations that could not be read (at load, or met by a later write), until
    // dismissed.
    const std::optional<PosQueueDamage>& damage() const { return m_damage; }
    void dismissDamage();

    // Appends `op` to the queue and stores the queue on disk; false (and nothing queued) when the
    // write failed.
    bool enqueue(const PendingOp& op);
    // Posts one queued operation. The order when the platform took it; none when it stays queued
    // (no answer, a passing failure, the same operation already in flight, or an earlier one on the
    // same order still waiting: operations on one order reach the platform in the order made). Throws ActionFailure
    // when the platform refused it (it moves to `failed`) or took it with an answer that does not
    // read as an order.
    QCoro::Task<std::optional<PosOrder>> flushOne(PendingOp op);
    // Posts an operation that is never queued. Throws ActionFailure for every failure.
    QCoro::Task<PosOrder> sendDirect(PendingOp op);
    // Operations that stay queued in a row before a walk over the queue ends, and before a replay
    // that got nothing through yet ends.
    static constexpr int keptInARowEndsWalk = 3;
    // Operations that stay queued in a row, across walks, before a replay that got operations
    // through ends. A network that loses half the requests makes such a run about once in 130,000.
    static constexpr int keptInARowEndsReplay = 16;

    // Attempts of an operation that end without an answer about it before the next one waits: a
    // lossy network loses a few in a row.
    static constexpr int triesAtOnce = 4;
    // The wait after `triesAtOnce` such attempts, doubled after each further one up to the cap.
    static constexpr std::chrono::seconds firstDelay{8};
    static constexpr std::chrono::seconds delayCap{std::chrono::minutes(5)};
    // An operation still not through this long after it was made is given up at its next failure.
    static constexpr std::chrono::hours givenUpAfter{24};
    // A waiting operation past its attempts at once: the cashier sees it, and can stop sending it.
    static bool keepsFailing(const PendingOp& op) { return op.tries >= triesAtOnce; }
    // How long an operation waits before its next attempt after `tries` failed ones.
    static std::chrono::milliseconds delayAfter(int tries);

    // Operations a replay has in flight at once once one went through (before, one at a time: the
    // platform may be down). Each lane of the replay posts one operation and waits for its answer.
    static constexpr int inFlightAtMost = 4;

    // Replays the queue oldest first, unless a replay runs or nothing waits. An operation that
    // stays queued (or is refused) does not stop it, except for the later ones on its order: each
    // walk over the queue tries every operation that may go at most once, and the next walk starts
    // again from the oldest. Until one operation got through the replay posts one at a time; then
    // up to `inFlightAtMost` of different orders at once. It ends when nothing waits that may go
    // now, or after a run of answers that kept their operation: `keptInARowEndsWalk` while nothing
    // got through, `keptInARowEndsReplay` once something did.
    QCoro::Task<> flush();
    // The platform answers again after a time without answers: the operations that waited for lack
    // of an answer go at the next replay, not after their delay (those the platform failed keep it).
    // A replay still posting one at a time (its post may hang on the lost connection until it times
    // out) goes on side by side at once.
    void connectionBack();
    // Forgets one refused operation, also on disk.
    void dismissFailed(const QString& opKey);
    // The cashier stops sending a waiting operation that is not in flight: it is kept among the
    // refused ones as `PendingOp::notSent`, to be checked and redone; false when it is not waiting.
    bool giveUp(const QString& opKey);
    // From now on nothing is told and nothing is written: the operations stay stored as they are
    // for the next counter of this restaurant, which replays them (the platform takes a key once).
    void dispose();

Q_SIGNALS:
    void changed();
    // The platform took `op`, queued or direct, and answered with `order`.
    void synced(const velmora::PendingOp& op, const velmora::PosOrder& order);
    // A request reached the platform (true) or got no answer at all (false).
    void reached(bool online);
    // An operation reached the platform: the open tabs and the shift have changed.
    void accepted();

private:
    // What the lanes of one replay share.
    struct Replay;
    // Starts one more lane of `replay`, not awaited: the replay ends with its last lane.
    void startLane(const std::shared_ptr<Replay>& replay);
    // The platform answers: `replay` goes on with `inFlightAtMost` lanes.
    void openLanes(const std::shared_ptr<Replay>& replay);
    // One lane: walks, then ends the replay when it is the last lane.
    QCoro::Task<> lane(std::shared_ptr<Replay> replay);
    // Posts operations one after another until the replay ends or nothing may go now; the first
    // that goes through opens the other lanes. Never throws: an unexpected error ends the replay
    // and is kept in `replay` for `flush` to throw.
    QCoro::Task<> walk(std::shared_ptr<Replay> replay);
    // The oldest waiting operation that may go now and was not tried in the replay's current walk;
    // none when nothing may go now.
    std::optional<PendingOp> nextInWalk(Replay& replay) const;
    // Waiting, not in flight, not behind an earlier one on its order, and past its delay.
    bool mayGo(const PendingOp& op) const;
    // An earlier operation on the same order waits (or is in flight): `op` must not overtake it.
    bool waitsBehind(const PendingOp& op) const;
    // Its wait after a failed attempt is over.
    bool due(const PendingOp& op) const;
    // A waiting operation's attempt ended without an answer about it (`failure`).
    void keep(QList<PendingOp>::iterator waiting, const ApiException& failure);
    // The platform took an operation: the network and the platform work again, so every waiting
    // operation goes at the next walk instead of after its delay. One that fails again waits its
    // next, longer delay, until the next operation goes through.
    void bringForward();
    // Moves a waiting operation to the refused ones as `PendingOp::notSent`.
    void moveToFailed(QList<PendingOp>::iterator waiting);
    void load();
    // Writes the queue and the refused operations; false when that failed (`storeProblem` says why).
    bool store();
    void saveAll();
    void notify();

    PosApi& m_api;
    QString m_restaurantId;
    PosQueueStore& m_store;
    const Clock& m_clock;
    QList<PendingOp> m_queue;
    // When each operation that failed may be tried again; none before its first failure (and after
    // a restart: a new start tries everything once).
    QHash<QString, QDateTime> m_notBefore;
    QList<PendingOp> m_failed;
    QSet<QString> m_inFlight;
    // The replay under way.
    std::shared_ptr<Replay> m_replay;
    std::optional<StoreProblem> m_storeProblem;
    std::optional<PosQueueDamage> m_damage;
    bool m_flushing{false};
    bool m_disposed{false};
};

} // namespace velmora
