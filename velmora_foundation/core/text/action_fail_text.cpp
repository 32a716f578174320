#include "velmora_foundation/core/text/action_fail_text.h"

namespace velmora {

QString actionFailText(const LayeredTextTable& strings, const ActionFailure& failure)
{
    const QString text = strings(textKey(failure.kind()));
    if (!failure.notSaved())
        return text;
    return strings(u"not_sent_not_saved", {{QStringLiteral("r"), storeProblemText(strings, *failure.notSaved())},
                                           {QStringLiteral("e"), text}});
}

QString queuedActionText(const LayeredTextTable& strings, bool online, bool unpaid)
{
    if (unpaid)
        return strings(online ? u"queued_slow_pay" : u"queued_offline_pay");
    return strings(online ? u"queued_slow" : u"queued_offline");
}

QString storeProblemText(const LayeredTextTable& strings, StoreProblem problem)
{
    return strings(textKey(problem));
}

} // namespace velmora
