/*
 * Words a queued operation for the cashier; stuckOpText combines the results of the other two
 * functions with the clock time of op.at.
 */
#include "velmora_restaurant/counter/l10n/pending_op_text.h"

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"

namespace velmora {

QString pendingOpName(const QString& label, const QString& language)
{
    if (label.isEmpty())
        return typeLabel(language, QStringLiteral("PICKUP"));
    // A label that begins with # is forced left to right, so that the sign stays before its number
    // in Arabic text.
    return label.startsWith(QLatin1Char('#')) ? ltrIsolate(label) : isolate(label);
}

QString pendingOpError(const PosStrings& strings, const PendingOp& op)
{
    // An operation with no recorded error is classified from an empty code, so a text is still
    // looked up.
    return strings(textKey(actionFailKindOf(op.lastErr.value_or(QString()))));
}

QString stuckOpText(const PosStrings& strings, const PendingOp& op, const QString& language)
{
    return strings(u"sync_stuck", {{QStringLiteral("h"), ltrIsolate(clock(op.at))},
                                   {QStringLiteral("e"), pendingOpError(strings, op)},
                                   {QStringLiteral("t"), pendingOpName(op.label, language)}});
}

} // namespace velmora
