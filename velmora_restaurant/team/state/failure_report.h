#pragma once

#include "velmora_foundation/core/api/failure_log.h"
#include "velmora_restaurant/team/domain/team_log_tag.h"

#include <QString>

#include <exception>

namespace velmora {

// The error value of a failed request of the team's controllers, logged on the console with what
// failed: the platform's refusal mapped by `map`, anything else (an answer of another shape) as
// the error's `generic`, so that no failure goes untold. Requests carry no secret into these lines
// (never a PIN): a refusal is logged by its status and code only.
template <class Error>
Error reportFailure(const QString& what, const std::exception_ptr& failure, Error (*map)(const ApiException&))
{
    logFailure(kTeamLogTag, what, failure);
    std::exception_ptr other;
    const std::optional<ApiException> refusal = refusalOf(failure, other);
    return refusal ? map(*refusal) : Error::generic;
}

} // namespace velmora
