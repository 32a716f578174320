#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace velmora {

// One value of an enumeration the user picks from a list (a reason for a refusal or a pause): the
// code it travels as and the name it is offered under. A table of these, in the order the list
// offers them, is the one place that names the values; the enumeration's `toCode`, `fromCode` and
// `label` read it:
//
//     constexpr CodedChoice<PauseReason> kChoices[]{{PauseReason::breakTime, u"BREAK", &shop_texts::pauseBreak}, ...};
//     QString toCode(PauseReason reason) { return codeIn<PauseReason>(kChoices, reason); }
template <class E> struct CodedChoice
{
    E value;
    QStringView code;
    const UiText* name;
};

// The code of `value`; empty when the table does not hold it.
template <class E> QString codeIn(std::span<const CodedChoice<E>> table, E value)
{
    for (const CodedChoice<E>& choice : table) {
        if (choice.value == value)
            return choice.code.toString();
    }
    return {};
}

// The value whose code is exactly `code` (case-sensitive); none for any other text.
template <class E> std::optional<E> valueIn(std::span<const CodedChoice<E>> table, QStringView code)
{
    for (const CodedChoice<E>& choice : table) {
        if (choice.code == code)
            return choice.value;
    }
    return std::nullopt;
}

// The name of `value` in a language (see UiText::pick); empty when the table does not hold it.
template <class E> QString nameIn(std::span<const CodedChoice<E>> table, E value, QStringView languageCode)
{
    for (const CodedChoice<E>& choice : table) {
        if (choice.value == value)
            return choice.name->pick(languageCode);
    }
    return {};
}

} // namespace velmora
