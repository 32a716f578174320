#pragma once

#include "velmora_foundation/core/api/failure_log.h"

#include <QString>

#include <exception>

namespace velmora {

// The error value of a failed request of the team's controllers, logged under `tag` with what
// failed: the platform's refusal mapped by `map`, anything else (an answer of another shape) as
// `generic`, so that no failure goes untold. Requests carry no secret into these lines: a refusal
// is logged by its status and code only.
template <class Error>
Error reportFailure(const QString& tag, const QString& what, const std::exception_ptr& failure,
                    Error (*map)(const ApiException&), Error generic)
{
    logFailure(tag, what, failure);
    std::exception_ptr other;
    const std::optional<ApiException> refusal = refusalOf(failure, other);
    return refusal ? map(*refusal) : generic;
}

} // namespace velmora
