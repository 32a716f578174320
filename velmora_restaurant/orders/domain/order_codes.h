#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QString>

namespace velmora {

// How an order reaches the customer; travels as "PICKUP", "TABLE" or "DELIVERY". `other` stands for
// a code this program does not know (the order keeps the code itself for display) and has no code.
enum class OrderType { pickup, table, delivery, other };

// Where an order stands; travels as its upper-case name. `other` stands for a code this program
// does not know: it matches none of the known states, so such an order never rings nor shows on
// the board, and its label is the code itself.
enum class OrderStatus { placed, accepted, ready, pickedUp, completed, rejected, cancelled, other };

// How the customer pays: "CASH" on hand-over, or "WALLET" (already paid through the platform).
// Anything else reads as cash.
enum class PaymentMethod { cash, wallet };

QString toCode(OrderType type);
QString toCode(OrderStatus status);
QString toCode(PaymentMethod method);

// None for an unknown code; `other` is never returned.
template <> std::optional<OrderType> fromCode<OrderType>(QStringView code);
template <> std::optional<OrderStatus> fromCode<OrderStatus>(QStringView code);
template <> std::optional<PaymentMethod> fromCode<PaymentMethod>(QStringView code);

} // namespace velmora
