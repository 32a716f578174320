#pragma once

#include "velmora_restaurant/counter/domain/pos_order.h"

#include <QString>

#include <optional>

namespace velmora {

// How a send of the counter's cart ended for the cashier.
struct CartSend
{
    // The platform took it: the order it made or added to.
    std::optional<PosOrder> order;
    // It needs the platform's answer and waits for it beside the cart, or came back and waits
    // there to be taken back (SetAsideCart).
    bool setAside{false};
    // The key of the send, which the platform takes once.
    QString key;

    // Neither: it is saved in the outbox and sent later with its key.
    bool saved() const { return !order && !setAside; }
};

} // namespace velmora
