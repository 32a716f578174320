#pragma once

#include "tests/support/async_test.h"
#include "velmora_foundation/core/api/api_exception.h"

#include <QString>

#include <memory>

namespace velmora::test {

// How a call to the platform ended, for the tables of API tests: "ok", the client's ApiException as
// "ApiException <status> <code>", "format" for an answer of the wrong shape, else "other".
template <class T> QString failureOf(const std::shared_ptr<Outcome<T>>& outcome)
{
    if (!outcome->failed())
        return QStringLiteral("ok");
    if (const auto api = outcome->template errorAs<ApiException>())
        return QStringLiteral("ApiException %1 %2").arg(api->status()).arg(api->code());
    if (outcome->template errorAs<ApiFormatError>())
        return QStringLiteral("format");
    return QStringLiteral("other");
}

// Runs a call that sums its answer up as text to its end: that text, or how it failed
// ("unanswered" when it never ends).
inline QString endOf(QCoro::Task<QString> task)
{
    auto outcome = start(std::move(task));
    if (!QTest::qWaitFor([&] { return outcome->done; }, 15000))
        return QStringLiteral("unanswered");
    return outcome->failed() ? failureOf(outcome) : *outcome->value;
}

} // namespace velmora::test
