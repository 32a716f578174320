#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/state/pos_attempt.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

namespace velmora {

// The screen's question for an owner's or a manager's PIN: the PIN typed, or none when the question
// was left. `wrongPin`: the platform refused the last PIN, and the question says so.
using ManagerPinQuestion = std::function<QCoro::Task<std::optional<QString>>(bool wrongPin)>;

// Runs a counter request that the platform may want a manager to approve, the one way every screen
// does: the request is sent without a PIN, and each time the platform asks for approval or refuses
// the PIN, `askPin` asks for one and the request goes again with it. Gives the request's value, or
// the platform's refusal for another reason (for the screen to tell), or neither when the PIN
// question was left or `guard` (the screen or flow that asked) went away; then nothing more is
// asked or sent. Failures other than the counter's pass on.
//
// `action` is called once per attempt with the PIN (none at first); it returns the request's
// task and must not itself be a coroutine lambda with captures: let it call a named coroutine
// that takes its values by value. With `refused`, the platform already refused a first attempt
// (its answer came late): the flow goes on from that refusal.
template <class T>
QCoro::Task<PosAttempt<T>> withApproval(QPointer<const QObject> guard, ManagerPinQuestion askPin,
                                        std::function<QCoro::Task<T>(std::optional<QString>)> action,
                                        std::optional<ActionFailure> refused = std::nullopt)
{
    std::optional<QString> pin;
    while (true) {
        std::optional<ActionFailure> failure = std::exchange(refused, std::nullopt);
        if (!failure) {
            try {
                auto request = action(pin);
                T result = co_await std::move(request);
                co_return PosAttempt<T>{std::move(result), std::nullopt};
            } catch (const ActionFailure& error) {
                failure = error;
            }
        }
        if (!guard)
            co_return PosAttempt<T>{};
        if (failure->kind() != ActionFailKind::needsApproval && failure->kind() != ActionFailKind::wrongPin)
            co_return PosAttempt<T>{std::nullopt, failure};
        auto asking = askPin(failure->kind() == ActionFailKind::wrongPin);
        pin = co_await std::move(asking);
        if (!pin || !guard)
            co_return PosAttempt<T>{};
    }
}

} // namespace velmora
