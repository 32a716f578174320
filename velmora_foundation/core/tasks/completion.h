#pragma once

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>

namespace velmora {

// Turns a callback-style answer (a plug-in's Done callback, a dialog's finished signal) into
// something a coroutine can await. Hand out `resolver()` once, then `co_await wait()`.
//
// The resolver owns the promise: when the last copy of it is destroyed without being called
// (a plug-in dropped its callback, a dialog was deleted before it answered), the wait ends with
// none instead of hanging forever.
template <class T> class Completion
{
public:
    class Resolver
    {
    public:
        void operator()(T value) const
        {
            if (m_promise->future().isFinished())
                return;
            *m_result = std::move(value);
            m_promise->finish();
        }

    private:
        friend class Completion;
        Resolver(std::shared_ptr<QPromise<void>> promise, std::shared_ptr<std::optional<T>> result)
            : m_promise{std::move(promise)}, m_result{std::move(result)}
        {
        }
        std::shared_ptr<QPromise<void>> m_promise;
        std::shared_ptr<std::optional<T>> m_result;
    };

    Completion() : m_promise{std::make_shared<QPromise<void>>()}
    {
        m_promise->start();
        m_done = m_promise->future();
    }

    // Call once: the Completion keeps no reference to the promise afterwards.
    Resolver resolver() { return Resolver(std::move(m_promise), m_result); }

    // The value given to the resolver, or none when every resolver went away unanswered.
    QCoro::Task<std::optional<T>> wait() const { return waitFor(m_done, m_result); }

private:
    static QCoro::Task<std::optional<T>> waitFor(QFuture<void> done, std::shared_ptr<std::optional<T>> result)
    {
        co_await done;
        co_return *result;
    }

    std::shared_ptr<QPromise<void>> m_promise;
    std::shared_ptr<std::optional<T>> m_result{std::make_shared<std::optional<T>>()};
    QFuture<void> m_done;
};

} // namespace velmora
