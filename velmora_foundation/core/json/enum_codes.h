#pragma once

#include <QStringView>

#include <initializer_list>
#include <optional>

namespace velmora {

// The value of an enumeration whose wire code equals `code` exactly (case-sensitive); none for any
// other text. Each enumeration that travels as a code specialises this next to its `toCode`, and
// the reader that owns a field decides what an unknown code stands for:
//
//     const OrderStatus status = fromCode<OrderStatus>(text).value_or(OrderStatus::other);
template <class E> std::optional<E> fromCode(QStringView code);

namespace detail {
// The value among `values` whose `toCode` is `code`: the body of most `fromCode` specialisations.
template <class E> std::optional<E> findByCode(QStringView code, std::initializer_list<E> values)
{
    for (const E value : values) {
        if (code == toCode(value))
            return value;
    }
    return std::nullopt;
}
} // namespace detail

} // namespace velmora
