#pragma once

#include <QtTest>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace velmora::test {

// The outcome of a task started by a plain test function. QVERIFY cannot be used inside a
// coroutine, so tests start the task, wait with QTRY_VERIFY(outcome->done) and then check.
template <class T> struct Outcome
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    bool done = false;
    std::optional<Value> value;
    std::exception_ptr error;

    bool failed() const { return done && error; }
    // The exception of a failed task as E, or none when it failed otherwise or succeeded.
    template <class E> std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E& e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }
};

namespace detail {
template <class T> QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->value.emplace();
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}
} // namespace detail

template <class T> std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<Outcome<T>>();
    detail::drive(std::move(task), outcome);
    return outcome;
}

} // namespace velmora::test

// Waits (running the event loop) until the outcome is done.
#define VM_AWAIT(outcome) QTRY_VERIFY_WITH_TIMEOUT((outcome)->done, 15000)

namespace velmora::test {

// Starts the task and waits until it is done (failing the running test when it takes longer than
// VM_AWAIT allows): its outcome, value or error.
template <class T> std::shared_ptr<Outcome<T>> awaited(QCoro::Task<T> task)
{
    auto outcome = start(std::move(task));
    [&outcome] { VM_AWAIT(outcome); }();
    return outcome;
}

} // namespace velmora::test
