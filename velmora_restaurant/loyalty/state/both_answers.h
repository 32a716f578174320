#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <utility>

namespace velmora {

// The answers of two calls asked at once; `failure` is the first call's failure, else the second's.
template <class First, class Second> struct BothAnswers
{
    std::optional<First> first;
    std::optional<Second> second;
    std::exception_ptr failure;
};

// Awaits two calls already under way, each in its own try: a failed first call still lets the second
// finish before the caller goes on.
template <class First, class Second>
QCoro::Task<BothAnswers<First, Second>> awaitBoth(QCoro::Task<First> first, QCoro::Task<Second> second)
{
    BothAnswers<First, Second> answers;
    try {
        answers.first = co_await std::move(first);
    } catch (...) {
        answers.failure = std::current_exception();
    }
    try {
        answers.second = co_await std::move(second);
    } catch (...) {
        if (!answers.failure)
            answers.failure = std::current_exception();
    }
    co_return answers;
}

} // namespace velmora
