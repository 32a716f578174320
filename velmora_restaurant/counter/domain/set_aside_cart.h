#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/domain/cart.h"
#include "velmora_restaurant/counter/domain/pos_order.h"

#include <QString>

#include <optional>

namespace velmora {

// A cart whose send needs the platform's answer (a manager's approval, or a discount the platform
// may want approved) and got none within the counter's short wait. It waits beside the counter's
// cart, so the next customer starts a new one, and comes back when the platform refuses it or the
// cashier stops waiting. Kept in memory only: the manager's PIN in its send is never written down.
struct SetAsideCart
{
    // The key of its send.
    QString key;
    // What the cashier knows it by: the table or call-out name of a new order, "#" and the number of
    // the tab it adds to.
    QString label;
    Cart cart;
    // The open tab it adds to; none for a new order.
    std::optional<PosOrder> tab;
    // Its send still waits for the platform's answer.
    bool waiting{true};
    // Why it came back: the platform's refusal, or no answer in the client's time; none while it
    // waits and when the cashier stopped waiting.
    std::optional<ActionFailure> failure;
};

} // namespace velmora
