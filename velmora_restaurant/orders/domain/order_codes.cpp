/*
 * Converts order types, order states and payment methods to and from the codes they travel as.
 * Each enum has a toCode switch and a fromCode that hands its coded values to findByCode, so a new
 * value needs an entry in both. Unknown codes come back as none, and the caller picks the
 * fallback.
 */
#include "velmora_restaurant/orders/domain/order_codes.h"

namespace velmora {

using detail::findByCode;

QString toCode(OrderType type)
{
    switch (type) {
    case OrderType::pickup:
        return QStringLiteral("PICKUP");
    case OrderType::table:
        return QStringLiteral("TABLE");
    case OrderType::delivery:
        return QStringLiteral("DELIVERY");
    case OrderType::other:
        // No code exists for this value, so it leaves the switch and yields a null QString.
        break;
    }
    return {};
}

QString toCode(OrderStatus status)
{
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // state added without a code.
    switch (status) {
    case OrderStatus::placed:
        return QStringLiteral("PLACED");
    case OrderStatus::accepted:
        return QStringLiteral("ACCEPTED");
    case OrderStatus::ready:
        return QStringLiteral("READY");
    case OrderStatus::pickedUp:
        return QStringLiteral("PICKED_UP");
    case OrderStatus::completed:
        return QStringLiteral("COMPLETED");
    case OrderStatus::rejected:
        return QStringLiteral("REJECTED");
    case OrderStatus::cancelled:
        return QStringLiteral("CANCELLED");
    case OrderStatus::other:
        break;
    }
    return {};
}

QString toCode(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::cash:
        return QStringLiteral("CASH");
    case PaymentMethod::wallet:
        return QStringLiteral("WALLET");
    }
    // Reached only by a value outside the two enumerators, since both cases return.
    return {};
}

template <> std::optional<OrderType> fromCode<OrderType>(QStringView code)
{
    // `other` is left out of the list because its empty text is not a code to be matched.
    return findByCode(code, {OrderType::pickup, OrderType::table, OrderType::delivery});
}

template <> std::optional<OrderStatus> fromCode<OrderStatus>(QStringView code)
{
    return findByCode(code, {OrderStatus::placed, OrderStatus::accepted, OrderStatus::ready, OrderStatus::pickedUp,
                             OrderStatus::completed, OrderStatus::rejected, OrderStatus::cancelled});
}

template <> std::optional<PaymentMethod> fromCode<PaymentMethod>(QStringView code)
{
    return findByCode(code, {PaymentMethod::cash, PaymentMethod::wallet});
}

} // namespace velmora
