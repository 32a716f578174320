#pragma once

#include "velmora_plans/domain/partner_plan.h"
#include "velmora_plans/domain/plan_notice.h"
#include "velmora_plans/ui/plan_frame.h"
#include "velmora_plans/ui/plan_palette.h"

#include <QString>

#include <functional>

namespace velmora {

// One plan notice on a band (key "plan-notice-" + its kind): the brand yellow when urgent, the soft
// one otherwise; an icon and the notice's text in bold navy, and, when it can be tapped, the link
// "My plan" after it. A compact row has square corners and is lower (the banner); a full row has
// rounded corners (the plan page).
class PlanNoticeRow : public PlanFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanNoticeRow)

public:
    static constexpr const char* keyPrefix = "plan-notice-";
    static constexpr const char* textKey = "plan-notice-text";
    static constexpr const char* openKey = "plan-notice-open";

    PlanNoticeRow(const PlanNotice& notice, const PartnerPlan& plan, const PlanPalette& palette,
                  const QString& languageCode, std::function<void()> onTap, bool compact, QWidget* parent = nullptr);
};

} // namespace velmora
