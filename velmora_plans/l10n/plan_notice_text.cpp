/*
 * Turns a plan notice into one sentence by building a key from its kind and filling that row of
 * the plan table.
 */
#include "velmora_plans/l10n/plan_notice_text.h"

#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/l10n/plan_strings.h"

namespace velmora {

QString planNoticeText(QStringView languageCode, const PlanNotice& notice, const PartnerPlan& plan)
{
    const PlanFormat& format = PlanFormat::standard();
    // Each kind gets all three values and its row uses those it names: n_trial takes only the
    // date.
    return PlanStrings::of(languageCode)
        .t(QStringLiteral("n_") + toName(notice.kind),
           {{QStringLiteral("date"), notice.date ? PlanFormat::date(*notice.date) : QString()},
            {QStringLiteral("amount"),
             notice.amountMinor ? format.money(languageCode, *notice.amountMinor) : QString()},
            {QStringLiteral("min"), format.money(languageCode, plan.minPaymentMinor())}});
}

} // namespace velmora
