#pragma once

#include "velmora_restaurant/counter/domain/pos_order.h"

namespace velmora {

// What the payment dialog hands back when at least one payment was made in it.
struct PayResult
{
    // The order as the platform last answered it; when the last payment waits in the outbox, the
    // order before that payment.
    PosOrder order;
    // The platform reported the order fully paid.
    bool paid{false};
    // The cash handed back on the last payment; 0 unless it paid the order in full.
    qint64 changeMinor{0};
    // The last payment waits in the outbox to be sent.
    bool queued{false};

    friend bool operator==(const PayResult&, const PayResult&) = default;
};

} // namespace velmora
