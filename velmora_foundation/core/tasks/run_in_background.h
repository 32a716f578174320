#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace velmora {

// `work` as a job to start on some thread, and the future of its result: running the job runs
// `work` and fulfils the future. `work` must not throw.
template <class Work> std::pair<QFuture<std::invoke_result_t<Work>>, std::function<void()>> promisedJob(Work work)
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    std::function<void()> job = [promise, work = std::move(work)]() mutable {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise->addResult(work());
        promise->finish();
    };
    return {future, std::move(job)};
}

// Runs `work` on Qt's global thread pool and gives its result as a future that a coroutine can
// co_await, so that file access never blocks the UI thread. `work` must not throw and must not
// touch objects of the UI thread; give it copies.
template <class Work> QFuture<std::invoke_result_t<Work>> runInBackground(Work work)
{
    auto [future, job] = promisedJob(std::move(work));
    QThreadPool::globalInstance()->start(std::move(job));
    return future;
}

} // namespace velmora
