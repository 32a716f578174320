#pragma once

#include "velmora_restaurant/counter/domain/pos_failure.h"
#include "velmora_restaurant/counter/l10n/pos_fail_text.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/ui/manager_pin_dialog.h"
#include "velmora_restaurant/counter/ui/pos_snack.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

namespace velmora {

// Runs a counter request that the platform may want a manager to approve: the request is sent
// without a PIN, and each time the platform asks for approval or refuses the PIN, a fresh PIN
// dialog asks for one and the request goes again with it. Gives the request's result, or none
// when the PIN dialog was left, the screen of `context` went away, or the platform refused the
// request for another reason (told in the snack bar). Failures other than the counter's pass on.
//
// `action` is called once per attempt with the PIN (none at first); it returns the request's
// task and must not itself be a coroutine lambda with captures: let it call a named coroutine
// that takes its values by value. With `refused`, the platform already refused a first attempt
// (its answer came late): the flow goes on from that refusal.
template <class T>
QCoro::Task<std::optional<T>> withApproval(QWidget* context, QString languageCode,
                                           std::function<QCoro::Task<T>(std::optional<QString>)> action,
                                           std::optional<PosFailure> refused = std::nullopt)
{
    const QPointer<QWidget> screen = context;
    std::optional<QString> pin;
    while (true) {
        std::optional<PosFailure> failure = std::exchange(refused, std::nullopt);
        if (!failure) {
            try {
                auto request = action(pin);
                T result = co_await std::move(request);
                co_return result;
            } catch (const PosFailure& error) {
                failure = error;
            }
        }
        if (!screen)
            co_return std::nullopt;
        if (failure->kind() != PosFailKind::needsApproval && failure->kind() != PosFailKind::wrongPin) {
            if (screen->isVisible())
                showPosSnack(screen, posFailText(PosStrings(languageCode), *failure));
            co_return std::nullopt;
        }
        pin = co_await askManagerPin(screen, languageCode, failure->kind() == PosFailKind::wrongPin);
        if (!pin || !screen)
            co_return std::nullopt;
    }
}

} // namespace velmora
