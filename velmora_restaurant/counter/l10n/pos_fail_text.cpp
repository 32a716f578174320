/*
 * Picks the texts for failed and postponed counter requests. posFailText can nest them: the
 * storage reason and the failure's own text become two arguments of one sentence.
 */
#include "velmora_restaurant/counter/l10n/pos_fail_text.h"

namespace velmora {

QString posFailText(const PosTextTable& strings, const PosFailure& failure)
{
    const QString text = strings(textKey(failure.kind()));
    // notSaved() may be dereferenced only past this test.
    if (!failure.notSaved())
        return text;
    return strings(u"not_sent_not_saved", {{QStringLiteral("r"), posStoreProblemText(strings, *failure.notSaved())},
                                           {QStringLiteral("e"), text}});
}

QString posQueuedText(const PosTextTable& strings, bool online, bool unpaid)
{
    if (unpaid)
        return strings(online ? u"queued_slow_pay" : u"queued_offline_pay");
    return strings(online ? u"queued_slow" : u"queued_offline");
}

QString posStoreProblemText(const PosTextTable& strings, PosStoreProblem problem)
{
    return strings(textKey(problem));
}

} // namespace velmora
