#pragma once

#include "velmora_plans/domain/partner_plan.h"
#include "velmora_plans/domain/plan_notice.h"

#include <QString>
#include <QStringView>

namespace velmora {

// The text of a plan notice: "n_" + its kind, with its date, its amount and the plan's least
// payment filled in (empty texts for a date or amount the notice lacks).
QString planNoticeText(QStringView languageCode, const PlanNotice& notice, const PartnerPlan& plan);

} // namespace velmora
