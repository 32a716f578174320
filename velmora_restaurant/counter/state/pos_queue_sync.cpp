#include "velmora_restaurant/counter/state/pos_queue_sync.h"

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_foundation/core/tasks/shared_operation.h"
#include "velmora_restaurant/counter/data/pos_queue_store.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/state/pos_connection.h"
#include "velmora_restaurant/counter/state/pos_outbox.h"

#include <QDebug>

#include <utility>

namespace velmora {

namespace {

// A direct send of an operation that could not be stored: its failure also says why it was not
// saved, so the cashier never reads a passing cause alone.
QCoro::Task<PosOrder> notSavedFor(QCoro::Task<PosOrder> sending, StoreProblem why)
{
    try {
        co_return co_await std::move(sending);
    } catch (const ActionFailure& failure) {
        throw failure.notSavedFor(why);
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "an operation that was not stored failed:" << error.what();
        throw ActionFailure(ActionFailKind::generic).notSavedFor(why);
    }
}

} // namespace

PosQueueSync::PosQueueSync(PosConnection& link, PosQueueStore& store, Timing timing, QObject* parent)
    : QObject{parent}, m_link{link}, m_store{store}, m_timing{timing}, m_outbox{std::make_unique<PosOutbox>(
                                                                           link.api(), link.restaurantId(), store,
                                                                           link.clock())}
{
    connect(m_outbox.get(), &PosOutbox::changed, &m_link, &PosConnection::notify);
    connect(m_outbox.get(), &PosOutbox::reached, &m_link, &PosConnection::setReached);
    connect(m_outbox.get(), &PosOutbox::synced, this, &PosQueueSync::synced);
    connect(m_outbox.get(), &PosOutbox::accepted, this, &PosQueueSync::accepted);
    // The period ends on the screens' one-second tick, so the idle counter wakes the program no
    // more often than the tick already does.
    prepareOnTheSecond(m_replayTimer);
    connect(&m_replayTimer, &QTimer::timeout, this, [this] {
        m_link.rearm(m_replayTimer, m_timing.replay);
        replayLater();
    });
}

PosQueueSync::~PosQueueSync() = default;

const QList<PendingOp>& PosQueueSync::queue() const
{
    return m_outbox->queue();
}

const QList<PendingOp>& PosQueueSync::failed() const
{
    return m_outbox->failed();
}

bool PosQueueSync::flushing() const
{
    return m_outbox->flushing();
}

bool PosQueueSync::hasPendingPayment(const QString& orderId) const
{
    return m_outbox->hasPendingPayment(orderId);
}

const std::optional<StoreProblem>& PosQueueSync::storageProblem() const
{
    return m_outbox->storeProblem();
}

const std::optional<PosQueueDamage>& PosQueueSync::queueDamage() const
{
    return m_outbox->damage();
}

void PosQueueSync::dismissQueueDamage()
{
    m_outbox->dismissDamage();
}

void PosQueueSync::countAtStart()
{
    // The stored operations were read when the outbox was made.
    m_waitingOfOthers = m_store.waitingOfOthers();
}

void PosQueueSync::startReplaying()
{
    m_link.rearm(m_replayTimer, m_timing.replay);
    replayLater();
}

void PosQueueSync::dispose()
{
    m_replayTimer.stop();
    m_outbox->dispose();
}

void PosQueueSync::connectionBack()
{
    // Never from inside the answer that brought the news: that answer's own operation is still
    // being taken off the queue there.
    m_outbox->connectionBack();
    QMetaObject::invokeMethod(this, &PosQueueSync::replayAfterReconnection, Qt::QueuedConnection);
}

void PosQueueSync::replayWaiting()
{
    if (!m_outbox->queue().isEmpty())
        QMetaObject::invokeMethod(this, &PosQueueSync::replayAfterReconnection, Qt::QueuedConnection);
}

void PosQueueSync::replayAfterReconnection()
{
    if (!m_link.loading() && !m_link.disposed() && m_link.online())
        replayLater();
}

void PosQueueSync::replayLater()
{
    launchTask(flush(), kCounterLogTag, this);
}

bool PosQueueSync::enqueue(const PendingOp& op)
{
    return m_outbox->enqueue(op);
}

QCoro::Task<std::optional<PosOrder>> PosQueueSync::submit(PendingOp op)
{
    // Only once the operation is on disk may the cashier hear it was saved.
    if (m_outbox->enqueue(op)) {
        auto sending = flushWithin(op);
        m_link.notify();
        co_return co_await std::move(sending);
    }
    // It could not be stored: it goes out at once like an action that is never queued, and when
    // that fails the cashier hears of the failure and why it was not saved, instead of "saved".
    m_link.notify();
    auto sending = sendDirect(op, m_outbox->storeProblem().value_or(StoreProblem::other));
    co_return co_await std::move(sending);
}

QCoro::Task<PosOrder> PosQueueSync::sendDirect(const PendingOp& op, std::optional<StoreProblem> notSaved)
{
    if (!notSaved)
        return m_outbox->sendDirect(op);
    qDebug().noquote() << kCounterLogTag << "an operation could not be stored; it is sent without being kept";
    return notSavedFor(m_outbox->sendDirect(op), *notSaved);
}

QCoro::Task<std::optional<PosOrder>> PosQueueSync::flushWithin(PendingOp op)
{
    auto sending = SharedOperation<std::optional<PosOrder>>::start(m_outbox->flushOne(op));
    auto bounded = sending.endsWithin(m_timing.answerWait);
    const bool ended = co_await std::move(bounded);
    // No answer yet: the attempt runs on and the outbox takes its answer whenever it comes, once (a
    // replay never posts an operation in flight, and a later one posts the same key); a refusal
    // then shows among the refused operations.
    if (!ended && !sending.isFinished())
        co_return std::nullopt;
    auto answer = sending.wait();
    co_return co_await std::move(answer);
}

QCoro::Task<> PosQueueSync::flush()
{
    countWaitingOfOthers();
    auto replaying = m_outbox->flush();
    co_await std::move(replaying);
}

void PosQueueSync::countWaitingOfOthers()
{
    const int waiting = m_store.waitingOfOthers();
    if (waiting == m_waitingOfOthers)
        return;
    m_waitingOfOthers = waiting;
    m_link.notify();
}

void PosQueueSync::dismissFailed(const PendingOp& op)
{
    m_outbox->dismissFailed(op.opKey);
}

void PosQueueSync::giveUp(const PendingOp& op)
{
    m_outbox->giveUp(op.opKey);
}

} // namespace velmora
