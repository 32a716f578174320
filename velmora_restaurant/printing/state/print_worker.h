#pragma once

#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QFuture>
#include <QObject>
#include <QThread>

#include <functional>
#include <type_traits>
#include <utility>

namespace velmora {

// The thread on which tickets are read, laid out and rasterised, one after the other, so that the
// window never waits on a ticket. One thread for the life of the application: its font caches stay
// warm from one ticket to the next, and it loads the ticket typefaces when told to (once the home
// shows its first orders, so that this does not compete with them), before the first ticket asks
// for them. The UI thread only posts work and awaits its future.
class PrintWorker : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PrintWorker)

public:
    // The application's worker, started on first use (the print queue starts it with the home).
    static PrintWorker& shared();

    ~PrintWorker() override;

    // Loads the ticket typefaces on the worker thread, once in a run; a ticket posted before waits
    // for nothing (it loads what it needs itself).
    void warmUp();

    // Runs `work` on the worker thread after the work posted before it. `work` must not throw and
    // must be given copies of what it reads.
    template <class Work> QFuture<std::invoke_result_t<Work>> run(Work work)
    {
        auto [future, job] = promisedJob(std::move(work));
        post(std::move(job));
        return future;
    }

private:
    PrintWorker();
    void post(std::function<void()> work);

    QThread m_thread;
    QObject* m_context{nullptr};
    bool m_warm{false};
};

} // namespace velmora
