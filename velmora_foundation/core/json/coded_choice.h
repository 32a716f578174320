#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace velmora {

// One value of an enumeration the user picks from a list (a reason for a refusal or a pause) and
// the code it travels as. The enumeration's table of these, in the order the list offers them, is
// the one place that names its codes; it is made known through `kChoicesOf`, and `toCode` and
// `fromCode` then read it. The names the list shows are texts, kept in the feature's l10n (see
// choice_names.h):
//
//     enum class PauseReason { breakTime, ... };
//     inline constexpr std::array<CodedChoice<PauseReason>, 4> kPauseReasons{{{PauseReason::breakTime, u"BREAK"},
//     ...}}; template <> inline constexpr std::span<const CodedChoice<PauseReason>>
//     kChoicesOf<PauseReason>{kPauseReasons};
template <class E> struct CodedChoice
{
    E value;
    QStringView code;
};

// The table of an enumeration picked from a list; empty for any other type.
template <class E> inline constexpr std::span<const CodedChoice<E>> kChoicesOf{};

template <class E>
concept PickedFromList = !kChoicesOf<E>.empty();

// The code of `value`; empty when the table does not hold it.
template <PickedFromList E> QString toCode(E value)
{
    for (const CodedChoice<E>& choice : kChoicesOf<E>) {
        if (choice.value == value)
            return choice.code.toString();
    }
    return {};
}

// The value whose code is exactly `code` (case-sensitive); none for any other text.
template <PickedFromList E> std::optional<E> fromCode(QStringView code)
{
    for (const CodedChoice<E>& choice : kChoicesOf<E>) {
        if (choice.code == code)
            return choice.value;
    }
    return std::nullopt;
}

// The values in the order the list offers them.
template <PickedFromList E> QList<E> choiceValues()
{
    QList<E> values;
    for (const CodedChoice<E>& choice : kChoicesOf<E>)
        values.append(choice.value);
    return values;
}

} // namespace velmora
