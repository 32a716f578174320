#pragma once

#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QFutureWatcher>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace velmora {

// Runs `work` on a thread of its own, never on the shared pool, and gives its result, or none when
// it has not ended within `limit` (or no thread could be had). For a call that may block without
// end, such as opening a file the user chose that turns out to be a pipe or lies on a share that
// no longer answers: it holds only its own thread, which ends whenever the call returns, while the
// caller goes on at the limit and later work is never queued behind it. `work` must not throw and
// must not touch objects of the UI thread; give it copies.
template <class Work>
QCoro::Task<std::optional<std::invoke_result_t<Work>>> runOnOwnThread(Work work, std::chrono::milliseconds limit)
{
    using Result = std::invoke_result_t<Work>;
    auto [future, job] = promisedJob(std::move(work));
    try {
        std::thread(std::move(job)).detach();
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    QFutureWatcher<Result> watcher;
    watcher.setFuture(future);
    // The watcher tells of an end that came before this from the event loop, so none is missed.
    if (!future.isFinished()) {
        auto ending = qCoro(&watcher, &QFutureWatcherBase::finished, limit);
        co_await std::move(ending);
    }
    if (!future.isFinished())
        co_return std::nullopt;
    co_return future.result();
}

} // namespace velmora
