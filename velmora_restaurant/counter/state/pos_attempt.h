#pragma once

#include "velmora_foundation/core/api/action_failure.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

namespace velmora {

// How a counter request ended for a screen that shows its failure in place: its value, or the
// failure (neither when the cashier left a question on the way, see withApproval). With
// attemptPos, any other fault counts as a generic failure, so a dialog never stays busy for good.
template <class T> struct PosAttempt
{
    std::optional<T> value;
    std::optional<ActionFailure> failure;
};

template <class T> QCoro::Task<PosAttempt<T>> attemptPos(QCoro::Task<T> request)
{
    PosAttempt<T> attempt;
    try {
        attempt.value = co_await std::move(request);
    } catch (const ActionFailure& error) {
        attempt.failure = error;
    } catch (const std::exception&) {
        attempt.failure = ActionFailure(ActionFailKind::generic);
    }
    co_return attempt;
}

// The same for a request without a value: its failure, or none.
inline QCoro::Task<std::optional<ActionFailure>> attemptPos(QCoro::Task<> request)
{
    std::optional<ActionFailure> failure;
    try {
        co_await std::move(request);
    } catch (const ActionFailure& error) {
        failure = error;
    } catch (const std::exception&) {
        failure = ActionFailure(ActionFailKind::generic);
    }
    co_return failure;
}

} // namespace velmora
