#pragma once

#include "velmora_plans/domain/partner_plan.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// What a plan notice is about. The name of each value builds its text key ("n_" + name) and its
// control key ("plan-notice-" + name).
enum class PlanNoticeKind { balanceExpiry, lockSoon, grace, trial, giftExpiring };

// "balanceExpiry", "lockSoon", ...
QString toName(PlanNoticeKind kind);

// One banner notice of the plan: its kind, the date and amount its text names, and whether it is
// urgent (drawn on the brand yellow rather than the soft one).
struct PlanNotice
{
    PlanNoticeKind kind{PlanNoticeKind::lockSoon};
    std::optional<QDateTime> date;
    std::optional<qint64> amountMinor;
    bool urgent{false};

    friend bool operator==(const PlanNotice&, const PlanNotice&) = default;
};

// The notices of a plan at `now`, in this order: the lock coming (under 30 whole days for a paid
// plan, 7 for any other) or else the paid balance about to expire; the grace period or the
// trial, unless the lock is coming; the earliest gift expiring within 30 days. None while plans
// are off or do not apply. Callers that show one notice show the first.
QList<PlanNotice> planNotices(const PartnerPlan& plan, const QDateTime& now);

} // namespace velmora
