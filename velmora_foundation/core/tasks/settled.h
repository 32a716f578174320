#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <utility>

namespace velmora {

// The end of a task: its value, or what it threw, for a caller that acts on either after the await.
// Awaiting each of several started tasks through settle() lets every one finish before any failure
// is acted on, so no request is left running unawaited and no failure is lost.
template <class T> struct Settled
{
    std::optional<T> value;
    std::exception_ptr failure;

    // The value; rethrows the failure.
    T take()
    {
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }
};

template <class T> QCoro::Task<Settled<T>> settle(QCoro::Task<T> task)
{
    Settled<T> settled;
    try {
        settled.value.emplace(co_await std::move(task));
    } catch (...) {
        settled.failure = std::current_exception();
    }
    co_return settled;
}

// The end of a task without a value: what it threw, or null when it ended well. (A task's value
// cannot be an exception_ptr itself: QCoro keeps its value and its failure in one variant.)
struct SettledDone
{
    std::exception_ptr failure;
};

inline QCoro::Task<SettledDone> settleDone(QCoro::Task<> task)
{
    SettledDone settled;
    try {
        co_await std::move(task);
    } catch (...) {
        settled.failure = std::current_exception();
    }
    co_return settled;
}

} // namespace velmora
