/*
 * Carries the auto-accept rules into editable texts and back, then reconciles them with what the
 * platform holds by then. of() fills the form, rules() reads it back all or nothing, and
 * mergedRules() compares that result with the rules the form was drawn from to tell which values
 * the user changed.
 */
#include "velmora_restaurant/shop/domain/auto_accept_form.h"

#include "velmora_foundation/core/money/money.h"

#include <algorithm>

namespace velmora {

namespace {

// A whole number written in plain decimal digits within [low, high]; none otherwise.
std::optional<int> wholeNumberIn(const QString& text, int low, int high)
{
    const QString trimmed = text.trimmed();
    // toInt() would also take a sign, so "+5" is refused here.
    if (trimmed.isEmpty() ||
        !std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool read = false;
    const int value = trimmed.toInt(&read);
    // Digits beyond the range of int, as in "99999999999", leave `read` false.
    if (!read || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

AutoAcceptForm AutoAcceptForm::of(const AutoAccept& rules)
{
    AutoAcceptForm form;
    form.enabled = rules.enabled;
    form.maxOrder = rules.maxOrderMinor ? dinarInputText(*rules.maxOrderMinor) : QString();
    form.maxActive = rules.maxActiveOrders ? QString::number(*rules.maxActiveOrders) : QString();
    form.prepMinutes = QString::number(rules.prepMinutes);
    form.types = rules.types;
    return form;
}

std::optional<AutoAccept> AutoAcceptForm::rules() const
{
    AutoAccept rules;
    rules.enabled = enabled;
    if (const QString amount = maxOrder.trimmed(); !amount.isEmpty()) {
        rules.maxOrderMinor = parseDinarToMinor(amount, kDefaultMaxMinor);
        // No value here can only mean a failed parse: blank text, which stands for no limit, never
        // gets this far.
        if (!rules.maxOrderMinor)
            return std::nullopt;
    }
    if (!maxActive.trimmed().isEmpty()) {
        rules.maxActiveOrders = wholeNumberIn(maxActive, 1, 100);
        if (!rules.maxActiveOrders)
            return std::nullopt;
    }
    const std::optional<int> prep = wholeNumberIn(prepMinutes, 1, 240);
    rules.types = orderedTypes(types);
    // The types are filtered first, so a form holding only codes that are not offered is refused
    // too.
    if (!prep || rules.types.isEmpty())
        return std::nullopt;
    rules.prepMinutes = *prep;
    return rules;
}

QStringList orderedTypes(const QStringList& types)
{
    QStringList ordered;
    for (const QString& type : AutoAcceptForm::orderTypes) {
        if (types.contains(type))
            ordered.append(type);
    }
    return ordered;
}

// `edited` should come from rules(), since its types are compared in the fixed order. With 20
// minutes drawn and 30 current, an untouched 20 gives 30, while an edited 25 stays 25.
AutoAccept mergedRules(const AutoAccept& drawn, const AutoAccept& edited, const AutoAccept& current)
{
    AutoAccept result = edited;
    if (edited.enabled == drawn.enabled)
        result.enabled = current.enabled;
    if (edited.maxOrderMinor == drawn.maxOrderMinor)
        result.maxOrderMinor = current.maxOrderMinor;
    if (edited.maxActiveOrders == drawn.maxActiveOrders)
        result.maxActiveOrders = current.maxActiveOrders;
    if (edited.prepMinutes == drawn.prepMinutes)
        result.prepMinutes = current.prepMinutes;
    // The types the platform holds now, unless they name none of the offered ones.
    if (edited.types == orderedTypes(drawn.types) && !orderedTypes(current.types).isEmpty())
        result.types = orderedTypes(current.types);
    return result;
}

} // namespace velmora
