#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmora {

// A promotional balance and when it runs out. An unreadable date counts as long expired.
struct PlanGift
{
    qint64 remainingMinor{0};
    QDateTime expiresAt;

    friend bool operator==(const PlanGift&, const PlanGift&) = default;
};

// One offer of the plan answer: its code ("FREE", "PLAN_10000", "PLAN_20000", or another), the
// least payment it asks and the gift of a first payment.
struct PlanOffer
{
    QString code;
    qint64 minPaymentMinor{0};
    qint64 firstGiftMinor{0};

    friend bool operator==(const PlanOffer&, const PlanOffer&) = default;
};

// One payment made towards the plan.
struct PlanPayment
{
    qint64 amountMinor{0};
    QDateTime paidAt;
    bool reversed{false};

    friend bool operator==(const PlanPayment&, const PlanPayment&) = default;
};

// The restaurant's plan with the platform as the server computes it: whether plans apply, which
// paid features are open and until when, the balances, gifts, trial, grace period and the
// features locked right now. Read-only; the plan controller replaces it whole at every refresh.
struct PartnerPlan
{
    // The least plan payment when the answer names none.
    static constexpr qint64 defaultMinPaymentMinor = 1000000;

    bool enabled{false};
    bool applies{false};
    QString plan{QStringLiteral("PLANS_DISABLED")};
    bool featuresOpen{true};
    std::optional<QDateTime> openUntil;
    // The lock date.
    std::optional<QDateTime> paidUntil;
    qint64 balanceMinor{0};
    qint64 giftMinor{0};
    QList<PlanGift> gifts;
    std::optional<qint64> expiryRemainingMinor;
    std::optional<QDateTime> expiryDeadline;
    bool trialAvailable{false};
    std::optional<QDateTime> trialUntil;
    int trialDays{30};
    std::optional<QDateTime> graceUntil;
    QStringList paidFeatures;
    QStringList lockedFeatures;
    QList<PlanOffer> offers;
    QList<PlanPayment> payments;

    // Lenient with numbers, dates and flags, which take their defaults when unreadable. Throws
    // JsonReadError when "plan" is neither text nor null, when "paidFeatures" or "lockedFeatures"
    // is neither a list nor null, or when an offer's "code" or a gift's "source" is neither text
    // nor null.
    static PartnerPlan fromJson(const QJsonObject& json);

    // The plan lists the feature as locked (exact match).
    bool isLocked(QStringView feature) const { return lockedFeatures.contains(feature.toString()); }
    // The minPaymentMinor of the first "PLAN_10000" offer that asks more than 0, else 10000 DA.
    qint64 minPaymentMinor() const;

    friend bool operator==(const PartnerPlan&, const PartnerPlan&) = default;
};

} // namespace velmora
