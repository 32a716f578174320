#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace velmora {

// One running operation whose outcome many callers can await (a QCoro::Task can be awaited
// only once). Copies share the same state. Waiters are resumed from the event loop, never
// from inside finish() or fail(), so the code that completes the operation is not re-entered.
template <class T = void>
class SharedOperation
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State
    {
        bool done = false;
        std::optional<Value> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

    // Holds a plain pointer on purpose: g++ 12 destroys temporaries of a co_await expression
    // twice, so the awaiter must have a trivial destructor. The waiting coroutine keeps the state.
    struct Awaiter
    {
        State* state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        void await_resume() const noexcept {}
    };

public:
    SharedOperation() = default;

    // An operation that has already completed successfully.
    static SharedOperation completed() requires std::is_void_v<T>
    {
        SharedOperation op;
        op.m_state->done = true;
        op.m_state->value.emplace();
        return op;
    }

    // Runs `task` and shares its outcome.
    static SharedOperation start(QCoro::Task<T> task)
    {
        SharedOperation op;
        drive(std::move(task), op.m_state);
        return op;
    }

    bool isFinished() const { return m_state->done; }

    template <class... V> void finish(V&&... value)
    {
        if (m_state->done)
            return;
        m_state->value.emplace(std::forward<V>(value)...);
        complete(m_state);
    }

    void fail(std::exception_ptr error)
    {
        if (m_state->done)
            return;
        m_state->error = std::move(error);
        complete(m_state);
    }

    // Awaits the outcome: the value, or the exception the operation failed with.
    QCoro::Task<T> wait() const { return waitOn(m_state); }

    // Waits at most `bound` for the operation to end: true once it has ended (wait() then answers
    // at once), false while it still runs. The operation goes on either way.
    QCoro::Task<bool> endsWithin(std::chrono::milliseconds bound) const { return endsWithinOn(*this, bound); }

private:
    static QCoro::Task<bool> endsWithinOn(SharedOperation operation, std::chrono::milliseconds bound)
    {
        if (operation.isFinished())
            co_return true;
        SharedOperation<bool> first;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [first]() mutable { first.finish(false); });
        timer.start(bound);
        reportEnd(operation, first);
        auto waiting = first.wait();
        co_return co_await std::move(waiting);
    }

    // Runs without being awaited; it catches everything, and the operation's own waiters get its
    // failure.
    static QCoro::Task<> reportEnd(SharedOperation operation, SharedOperation<bool> first)
    {
        try {
            auto waiting = operation.wait();
            co_await std::move(waiting);
        } catch (...) {
        }
        first.finish(true);
    }

    static QCoro::Task<T> waitOn(std::shared_ptr<State> state)
    {
        co_await Awaiter{state.get()};
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) {
            // Each waiter gets its own copy: co_return would move out of the shared value.
            T copy = *state->value;
            co_return copy;
        }
    }

    static QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->value.emplace();
            } else {
                state->value.emplace(co_await std::move(task));
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        complete(state);
    }

    static void complete(const std::shared_ptr<State>& state)
    {
        state->done = true;
        auto waiters = std::exchange(state->waiters, {});
        for (auto handle : waiters) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace velmora
