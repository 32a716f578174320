/*
 * Decides which banner notices a plan deserves at a given moment. planNotices() appends candidates
 * by priority and looks back at its own list through hasLockSoon(), so the lock check has to run
 * before the balance, grace and trial checks it silences. The gift notice is independent of the
 * others and comes last. The current time is passed in, so the same plan and moment give the same
 * list.
 */
#include "velmora_plans/domain/plan_notice.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// The whole days of 24 hours from `now` to `then`, truncated towards zero.
qint64 wholeDays(const QDateTime& now, const QDateTime& then)
{
    // Integer division drops the started day: 29 days and 23 hours count as 29, and a moment 5
    // hours in the past counts as 0, not -1.
    return now.msecsTo(then) / kDayMs;
}

bool hasLockSoon(const QList<PlanNotice>& notices)
{
    return std::any_of(notices.cbegin(), notices.cend(),
                       [](const PlanNotice& n) { return n.kind == PlanNoticeKind::lockSoon; });
}

} // namespace

QString toName(PlanNoticeKind kind)
{
    switch (kind) {
    case PlanNoticeKind::balanceExpiry:
        return QStringLiteral("balanceExpiry");
    case PlanNoticeKind::lockSoon:
        return QStringLiteral("lockSoon");
    case PlanNoticeKind::grace:
        return QStringLiteral("grace");
    case PlanNoticeKind::trial:
        return QStringLiteral("trial");
    case PlanNoticeKind::giftExpiring:
        return QStringLiteral("giftExpiring");
    }
    // Reached only by a value outside the enumeration; the switch has no default, which lets
    // compilers warn about a kind left out.
    return {};
}

QList<PlanNotice> planNotices(const PartnerPlan& plan, const QDateTime& now)
{
    QList<PlanNotice> notices;
    if (!plan.enabled || !plan.applies)
        return notices;

    if (plan.featuresOpen && plan.openUntil && *plan.openUntil > now) {
        const qint64 threshold = plan.plan == QLatin1String("PAID") ? 30 : 7;
        // For a "PAID" plan 29 days and 23 hours still gives the notice and exactly 30 days does
        // not; for other plans the last value inside is just under 7 days.
        if (wholeDays(now, *plan.openUntil) < threshold)
            notices.append({PlanNoticeKind::lockSoon, plan.openUntil, std::nullopt, true});
    }
    if (plan.expiryRemainingMinor && *plan.expiryRemainingMinor > 0 && plan.expiryDeadline && !hasLockSoon(notices))
        notices.append({PlanNoticeKind::balanceExpiry, plan.expiryDeadline, plan.expiryRemainingMinor, true});
    // At most one of the two is added, as the plan text cannot equal both codes.
    if (!hasLockSoon(notices)) {
        if (plan.plan == QLatin1String("GRACE") && plan.graceUntil)
            notices.append({PlanNoticeKind::grace, plan.graceUntil, std::nullopt, false});
        if (plan.plan == QLatin1String("TRIAL") && plan.trialUntil)
            notices.append({PlanNoticeKind::trial, plan.trialUntil, std::nullopt, false});
    }
    const PlanGift* soonest = nullptr;
    for (const PlanGift& gift : plan.gifts) {
        // The comparison with `now` cannot be left to wholeDays(): a gift that expired an hour ago
        // yields 0 days and would pass the 30-day test.
        if (gift.remainingMinor <= 0 || gift.expiresAt <= now || wholeDays(now, gift.expiresAt) >= 30)
            continue;
        // The strict comparison keeps the earlier list entry when two gifts expire together. The
        // pointer refers into plan.gifts, which is not changed here.
        if (!soonest || gift.expiresAt < soonest->expiresAt)
            soonest = &gift;
    }
    if (soonest)
        notices.append({PlanNoticeKind::giftExpiring, soonest->expiresAt, soonest->remainingMinor, false});
    return notices;
}

} // namespace velmora
