#include "velmora_restaurant/counter/state/pos_outbox.h"

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/shared_operation.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_store.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"

#include <QDebug>
#include <QPointer>

#include <vector>

namespace velmora {

namespace {

// The order the platform answered with; none when the answer does not read as one (or was no JSON
// object at all).
std::optional<PosOrder> orderOf(const std::optional<QJsonObject>& answer)
{
    if (!answer)
        return std::nullopt;
    try {
        return PosOrder::fromJson(*answer);
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag
                           << "an operation was taken but its answer is not an order:" << error.what();
        return std::nullopt;
    }
}

} // namespace

PosOutbox::PosOutbox(PosApi& api, QString restaurantId, PosQueueStore& store, const Clock& clock, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_store{store}, m_clock{clock}
{
    load();
}

PosOutbox::~PosOutbox() = default;

bool PosOutbox::hasPendingPayment(const QString& orderId) const
{
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [&](const PendingOp& op) { return op.kind == PendingOp::pay && op.orderId() == orderId; });
}

void PosOutbox::load()
{
    for (const PendingOp& op : m_store.load()) {
        if (op.err)
            m_failed.append(op);
        else
            m_queue.append(op);
    }
    // A store that refuses writes says so before the first sale.
    m_storeProblem = m_store.problem();
    m_damage = m_store.takeDamage();
}

bool PosOutbox::store()
{
    const bool stored = m_store.save(m_queue + m_failed);
    m_storeProblem = stored ? std::nullopt : std::optional(m_store.problem().value_or(StoreProblem::other));
    if (std::optional<PosQueueDamage> found = m_store.takeDamage())
        m_damage = std::move(found);
    return stored;
}

bool PosOutbox::enqueue(const PendingOp& op)
{
    if (m_disposed)
        return false;
    m_queue.append(op);
    // The cashier is told "saved" only once this returns true: the operation is on disk by then.
    if (store())
        return true;
    m_queue.removeLast();
    return false;
}

void PosOutbox::dismissDamage()
{
    if (!m_damage)
        return;
    m_damage.reset();
    notify();
}

bool PosOutbox::waitsBehind(const PendingOp& op) const
{
    const std::optional<QString> order = op.orderId();
    if (!order)
        return false;
    for (const PendingOp& earlier : m_queue) {
        if (earlier.opKey == op.opKey)
            return false;
        if (earlier.orderId() == order)
            return true;
    }
    return false;
}

std::chrono::milliseconds PosOutbox::delayAfter(int tries)
{
    if (tries < triesAtOnce)
        return std::chrono::milliseconds(0);
    std::chrono::milliseconds delay = firstDelay;
    for (int more = tries - triesAtOnce; more > 0 && delay < delayCap; --more)
        delay *= 2;
    return std::min<std::chrono::milliseconds>(delay, delayCap);
}

bool PosOutbox::due(const PendingOp& op) const
{
    const auto notBefore = m_notBefore.constFind(op.opKey);
    return notBefore == m_notBefore.constEnd() || *notBefore <= m_clock.now();
}

void PosOutbox::keep(QList<PendingOp>::iterator waiting, const ApiException& failure)
{
    ++waiting->tries;
    waiting->lastErr = failure.status() == 0 ? QString() : failure.code();
    const QDateTime now = m_clock.now();
    m_notBefore.insert(waiting->opKey, now.addMSecs(delayAfter(waiting->tries).count()));
    // Still not through a day later: the cashier checks it and redoes it if need be, rather than
    // it waiting unseen for good.
    if (waiting->at.addSecs(std::chrono::seconds(givenUpAfter).count()) <= now) {
        qDebug().noquote() << kCounterLogTag << "an operation is given up after a day of failed attempts";
        moveToFailed(waiting);
        saveAll();
    }
    // Otherwise nothing is written: the queue holds the same operations, and a synced write on the
    // UI thread at every lost request would stall the counter on a bad network. The tries and the
    // last error go to disk with the queue's next change; a restart tries everything once anyway.
}

void PosOutbox::bringForward()
{
    m_notBefore.clear();
}

void PosOutbox::moveToFailed(QList<PendingOp>::iterator waiting)
{
    PendingOp op = *waiting;
    op.err = PendingOp::notSent;
    m_notBefore.remove(op.opKey);
    m_queue.erase(waiting);
    m_failed.append(op);
}

void PosOutbox::connectionBack()
{
    for (const PendingOp& op : std::as_const(m_queue)) {
        if (op.lastErr && op.lastErr->isEmpty())
            m_notBefore.remove(op.opKey);
    }
    if (m_replay)
        openLanes(m_replay);
}

bool PosOutbox::giveUp(const QString& opKey)
{
    const auto waiting =
        std::find_if(m_queue.begin(), m_queue.end(), [&](const PendingOp& one) { return one.opKey == opKey; });
    if (waiting == m_queue.end() || m_inFlight.contains(opKey))
        return false;
    moveToFailed(waiting);
    saveAll();
    notify();
    return true;
}

QCoro::Task<std::optional<PosOrder>> PosOutbox::flushOne(PendingOp op)
{
    // The immediate attempt and a replay never post the same operation at once, nor an operation
    // before an earlier one on the same order got its answer.
    if (m_inFlight.contains(op.opKey) || waitsBehind(op) || !due(op))
        co_return std::nullopt;
    QPointer<PosOutbox> self(this);
    m_inFlight.insert(op.opKey);
    std::optional<QJsonObject> answer;
    std::optional<ApiException> failure;
    try {
        auto posting = m_api.run(m_restaurantId, op.path, op.body);
        answer = co_await std::move(posting);
    } catch (const ApiException& error) {
        failure = error;
    } catch (const ApiFormatError& error) {
        // A 2xx that cannot be read may not come from the platform at all (a captive portal's or a
        // filtering proxy's page): the operation waits, unchanged, like one without an answer. Its
        // key makes a replay of one the platform did take count once.
        qDebug().noquote() << kCounterLogTag << "an operation got an unreadable answer:" << error.what();
        failure = ApiException(0, QStringLiteral("NETWORK"));
    } catch (...) {
        if (self)
            m_inFlight.remove(op.opKey);
        throw;
    }
    if (!self)
        co_return std::nullopt;
    m_inFlight.remove(op.opKey);
    const auto waiting =
        std::find_if(m_queue.begin(), m_queue.end(), [&](const PendingOp& one) { return one.opKey == op.opKey; });
    if (failure && !isRefusal(*failure)) {
        // No answer, or one that says nothing about the operation: it waits, unchanged.
        if (failure->status() == 0)
            emit reached(false);
        if (waiting != m_queue.end())
            keep(waiting, *failure);
        notify();
        co_return std::nullopt;
    }
    m_notBefore.remove(op.opKey);
    if (failure) {
        if (waiting != m_queue.end())
            m_queue.erase(waiting);
        op.err = failure->code();
        m_failed.append(op);
        saveAll();
        notify();
        throw mapActionError(*failure);
    }
    if (waiting != m_queue.end())
        m_queue.erase(waiting);
    saveAll();
    bringForward();
    emit reached(true);
    const std::optional<PosOrder> order = orderOf(answer);
    if (order && !m_disposed)
        emit synced(op, *order);
    notify();
    if (!m_disposed)
        emit accepted();
    if (!order)
        throw ActionFailure(ActionFailKind::generic);
    co_return order;
}

QCoro::Task<PosOrder> PosOutbox::sendDirect(PendingOp op)
{
    QPointer<PosOutbox> self(this);
    std::optional<QJsonObject> answer;
    try {
        auto posting = m_api.run(m_restaurantId, op.path, op.body);
        answer = co_await std::move(posting);
    } catch (const ApiException& error) {
        if (self && error.status() == 0)
            emit reached(false);
        if (self)
            notify();
        throw mapActionError(error);
    } catch (const ApiFormatError& error) {
        // Maybe not the platform's answer at all (a captive portal's page): no connection, as far as
        // the cashier can tell; the operation is not kept, so the cashier sends it again.
        qDebug().noquote() << kCounterLogTag << "a direct operation got an unreadable answer:" << error.what();
        if (self) {
            emit reached(false);
            notify();
        }
        throw mapActionError(ApiException(0, QStringLiteral("NETWORK")));
    }
    if (self) {
        bringForward();
        emit reached(true);
    }
    const std::optional<PosOrder> order = orderOf(answer);
    if (self && !m_disposed) {
        if (order)
            emit synced(op, *order);
        emit accepted();
    }
    if (!order)
        throw ActionFailure(ActionFailKind::generic);
    co_return *order;
}

struct PosOutbox::Replay
{
    // An operation went through (or was refused), or the platform answered another request: the
    // platform answers.
    bool through{false};
    // Answers in a row, across lanes and walks, that kept their operation.
    int keptInARow{0};
    bool ended{false};
    // The operations the current walk has tried.
    QSet<QString> triedInWalk;
    std::exception_ptr stopped;
    // Lanes under way; the replay ends with the last.
    int lanes{0};
    SharedOperation<> finished;
};

bool PosOutbox::mayGo(const PendingOp& op) const
{
    return !m_inFlight.contains(op.opKey) && !waitsBehind(op) && due(op);
}

std::optional<PendingOp> PosOutbox::nextInWalk(Replay& replay) const
{
    for (int walk = 0; walk < 2; ++walk) {
        for (const PendingOp& op : m_queue) {
            if (!replay.triedInWalk.contains(op.opKey) && mayGo(op)) {
                replay.triedInWalk.insert(op.opKey);
                return op;
            }
        }
        // Everything that may go now was tried in this walk: the next one starts from the oldest,
        // unless this walk tried nothing either.
        if (replay.triedInWalk.isEmpty())
            break;
        replay.triedInWalk.clear();
    }
    return std::nullopt;
}

void PosOutbox::startLane(const std::shared_ptr<Replay>& replay)
{
    ++replay->lanes;
    launchTask(lane(replay), kCounterLogTag, this);
}

void PosOutbox::openLanes(const std::shared_ptr<Replay>& replay)
{
    if (replay->through || replay->ended)
        return;
    replay->through = true;
    replay->keptInARow = 0;
    // Counted first: a lane that finds nothing to post ends before startLane returns. The lane
    // under way (there is one while the replay runs) keeps the replay from ending meanwhile.
    const int more = inFlightAtMost - replay->lanes;
    for (int i = 0; i < more; ++i)
        startLane(replay);
}

QCoro::Task<> PosOutbox::lane(std::shared_ptr<Replay> replay)
{
    QPointer<PosOutbox> self(this);
    auto walking = walk(replay);
    co_await std::move(walking);
    if (--replay->lanes > 0)
        co_return;
    // The last lane ends the replay here, not when `flush` resumes: an operation accepted just
    // before asks for the next replay from the event loop, which must find this one over.
    if (self && m_replay == replay) {
        m_replay.reset();
        m_flushing = false;
    }
    replay->finished.finish();
}

QCoro::Task<> PosOutbox::walk(std::shared_ptr<Replay> replay)
{
    QPointer<PosOutbox> self(this);
    while (!replay->ended && !m_disposed) {
        const std::optional<PendingOp> op = nextInWalk(*replay);
        // What is left waits behind an operation in flight (whose lane takes it on), or waits out
        // its delay.
        if (!op)
            co_return;
        std::optional<PosOrder> order;
        bool refused = false;
        try {
            auto sending = flushOne(*op);
            order = co_await std::move(sending);
        } catch (const ActionFailure&) {
            refused = true;
        } catch (...) {
            replay->stopped = std::current_exception();
            replay->ended = true;
            co_return;
        }
        if (!self) {
            replay->ended = true;
            co_return;
        }
        if (order || refused) {
            openLanes(replay);
            replay->keptInARow = 0;
        } else if (++replay->keptInARow >= (replay->through ? keptInARowEndsReplay : keptInARowEndsWalk)) {
            replay->ended = true;
        }
    }
}

QCoro::Task<> PosOutbox::flush()
{
    if (m_flushing || m_queue.isEmpty() || m_disposed)
        co_return;
    m_flushing = true;
    // A bad network loses some requests, not all: a replay that ended at the first one kept would
    // leave a long queue waiting for minutes, one period per operation. So an operation that stays
    // is passed over for the next one, and once a walk over the queue tried everything that may go,
    // the next walk starts again from the oldest. Only operations on different orders are passed
    // over: those on one order go in the order they were made (a payment that overtook an addition
    // would close the tab before the addition is billed), so one waits as long as an earlier one on
    // its order stays.
    // On such a network each answer takes long, a held-up one over a second: one operation at a time
    // would empty a long queue only after minutes. So once the platform answered, several lanes
    // post side by side; an operation waiting behind one in flight is taken on by the lane of that
    // one, once its answer came.
    // The replay ends on a run of answers that kept their operation. Before anything got through
    // that run is short: no network at all or a platform that is down, and the next replay tries
    // again (one operation at a time until then, not a burst at a platform that may be down). Once
    // operations got through, or the platform answered another request meanwhile, the network works
    // at least in part, and a short run is only bad luck: ending there would leave the rest waiting
    // a whole period, so the run must be long enough that a network losing half the requests hardly
    // ever makes it.
    auto replay = std::make_shared<Replay>();
    m_replay = replay;
    startLane(replay);
    // The lanes never throw; the last one marks the replay over.
    auto finishing = replay->finished.wait();
    co_await std::move(finishing);
    if (replay->stopped)
        std::rethrow_exception(replay->stopped);
}

void PosOutbox::dismissFailed(const QString& opKey)
{
    const qsizetype removed = m_failed.removeIf([&](const PendingOp& op) { return op.opKey == opKey; });
    if (removed == 0)
        return;
    saveAll();
    notify();
}

void PosOutbox::dispose()
{
    m_disposed = true;
    disconnect(this, nullptr, nullptr, nullptr);
}

void PosOutbox::saveAll()
{
    // A disposed outbox may sit beside the next counter of the same restaurant: that one owns the
    // stored operations now.
    if (m_disposed)
        return;
    // A failed write leaves the older list on disk: an operation taken since is posted again with
    // its key and taken once.
    store();
}

void PosOutbox::notify()
{
    if (!m_disposed)
        emit changed();
}

} // namespace velmora
