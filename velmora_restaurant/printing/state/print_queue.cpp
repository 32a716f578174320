/*
 * Prints queued documents one copy at a time in a single coroutine on the event loop. Adding or
 * retrying jobs changes the waiting list and starts that coroutine unless it is already running;
 * it works from the head until the list is empty. The list can change whenever the coroutine is
 * suspended, so entries carry ids and the loop checks that the queue still exists after every
 * wait.
 */
#include "velmora_restaurant/printing/state/print_queue.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/printing/domain/printing_log_tag.h"
#include "velmora_restaurant/printing/state/print_worker.h"

#include <QCoreApplication>
#include <QPointer>

#include <qcoro/qcorotimer.h>

#include <utility>

namespace velmora {

namespace {

QCoro::Task<> sleepPause(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

} // namespace

PrintQueue::PrintQueue(Printer printer, QObject* parent) : PrintQueue{std::move(printer), &sleepPause, parent} {}

PrintQueue::PrintQueue(Printer printer, Pause pause, QObject* parent)
    : QObject{parent}, m_printer{std::move(printer)}, m_pause{std::move(pause)}
{
    // The worker that lays tickets out starts with the queue; the home has it load the ticket
    // typefaces once its first orders are on screen, while nothing waits to print yet.
    PrintWorker::shared();
}

PrintQueue::~PrintQueue() = default;

void PrintQueue::add(const PrintJob& job)
{
    if (job.copies < 1)
        return;
    // The id is what run() later uses to find this entry again, since its position may have
    // changed by then.
    m_pending.append(Entry{m_nextId++, job});
    emit changed();
    start();
}

void PrintQueue::retryFailed()
{
    const QList<PrintJob> retried = std::exchange(m_failed, {});
    QList<Entry> entries;
    entries.reserve(retried.size() + m_pending.size());
    for (const PrintJob& job : retried)
        entries.append(Entry{m_nextId++, job});
    // Retried jobs take new ids, while waiting ones keep theirs. With job 1 printing and one
    // failed job retried as 2, the list becomes 2, 1, and run() still removes 1 when it is done.
    entries.append(m_pending);
    m_pending = std::move(entries);
    emit changed();
    start();
}

void PrintQueue::clearFailed()
{
    m_failed.clear();
    emit changed();
}

void PrintQueue::finishAlone(std::unique_ptr<PrintQueue> queue, Printer printer)
{
    PrintQueue* alone = queue.release();
    alone->m_printer = std::move(printer);
    // Set before the running check below: a loop already under way reads this flag at its end and
    // deletes the queue then.
    alone->m_alone = true;
    alone->m_failed.clear();
    alone->blockSignals(true);
    alone->setParent(QCoreApplication::instance());
    if (alone->m_running)
        return;
    if (alone->m_pending.isEmpty())
        alone->deleteLater();
    else
        alone->start();
}

QList<PrintJob> PrintQueue::pending() const
{
    QList<PrintJob> jobs;
    jobs.reserve(m_pending.size());
    for (const Entry& entry : m_pending)
        jobs.append(entry.job);
    return jobs;
}

void PrintQueue::start()
{
    if (m_running)
        return;
    launchTask(run(), kPrintingLogTag, this);
}

void PrintQueue::removeEntry(quint64 id)
{
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i].id == id) {
            m_pending.removeAt(i);
            return;
        }
    }
}

QCoro::Task<> PrintQueue::run()
{
    if (m_running)
        co_return;
    m_running = true;
    QPointer<PrintQueue> self{this};
    try {
        while (!m_pending.isEmpty()) {
            // A copy, because the list may be rebuilt or grow while the printer is awaited, which
            // would leave a reference dangling.
            const Entry entry = m_pending.first();
            bool printed = true;
            for (qint64 copy = 0; copy < entry.job.copies && printed; ++copy) {
                printed = co_await m_printer(entry.job.html);
                if (!self)
                    co_return;
                const bool moreCopies = copy < entry.job.copies - 1;
                // Two copies of the only job pause once, after the first. If another job is
                // waiting, the last copy is followed by a pause too. A failed copy ends the job
                // without one.
                if (printed && (moreCopies || m_pending.size() > 1)) {
                    co_await m_pause(copyPause);
                    if (!self)
                        co_return;
                }
            }
            removeEntry(entry.id);
            // The whole job is kept, so a retry prints all its copies again, even those that came
            // out before the failure.
            if (!printed)
                m_failed.append(entry.job);
            emit changed();
        }
    } catch (...) {
        // An unexpected fault of the print function: stop, keep the job where it stands for the
        // next start, and let the fault reach the launcher's log. Alone, there is no next start.
        if (self) {
            m_running = false;
            if (m_alone)
                deleteLater();
        }
        throw;
    }
    m_running = false;
    if (m_alone)
        deleteLater();
}

} // namespace velmora
