#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The name under which a list offers one value of an enumeration (a reason for a refusal or a
// pause). The feature's texts hold the enumeration's table of these and make it known through
// `kNamesOf`; `label` then reads it:
//
//     inline constexpr NamedChoice<PauseReason> kPauseReasonNames[]{{PauseReason::breakTime, &shop_texts::pauseBreak},
//     ...}; template <> inline constexpr std::span<const NamedChoice<PauseReason>>
//     kNamesOf<PauseReason>{kPauseReasonNames};
template <class E> struct NamedChoice
{
    E value;
    const UiText* name;
};

// The names of an enumeration picked from a list; empty for any other type.
template <class E> inline constexpr std::span<const NamedChoice<E>> kNamesOf{};

template <class E>
concept NamedInList = !kNamesOf<E>.empty();

// The name of `value` in a language (see UiText::pick); empty when the table does not hold it.
template <NamedInList E> QString label(E value, QStringView languageCode)
{
    for (const NamedChoice<E>& choice : kNamesOf<E>) {
        if (choice.value == value)
            return choice.name->pick(languageCode);
    }
    return {};
}

} // namespace velmora
