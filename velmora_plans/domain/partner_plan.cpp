#include "velmora_plans/domain/partner_plan.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_plans/domain/plan_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velmora {

namespace {

QDateTime orEpoch(const QJsonValue& value)
{
    return planDateTime(value).value_or(QDateTime::fromMSecsSinceEpoch(0).toLocalTime());
}

// Text or null; anything else is a fault of the answer.
QString textOrNull(const QJsonValue& value, const char* what, const QString& fallback = {})
{
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isString())
        throw JsonReadError(std::string("plan: ") + what + " is neither text nor null");
    return value.toString();
}

// A list of codes, each element in its text form; null or absent gives none.
QStringList codes(const QJsonValue& value, const char* what)
{
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw JsonReadError(std::string("plan: ") + what + " is neither a list nor null");
    QStringList list;
    for (const QJsonValue& element : value.toArray()) {
        if (element.isString())
            list.append(element.toString());
        else if (element.isDouble())
            list.append(QString::number(element.toDouble(), 'g', 17));
        else if (element.isBool())
            list.append(element.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (element.isNull())
            list.append(QStringLiteral("null"));
        else if (element.isArray())
            list.append(QString::fromUtf8(QJsonDocument(element.toArray()).toJson(QJsonDocument::Compact)));
        else
            list.append(QString::fromUtf8(QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact)));
    }
    return list;
}

// The objects of a list, every other element skipped; anything but a list gives none.
template <class Read> auto objects(const QJsonValue& value, Read read)
{
    QList<decltype(read(QJsonObject{}))> records;
    if (!value.isArray())
        return records;
    for (const QJsonValue& element : value.toArray()) {
        if (element.isObject())
            records.append(read(element.toObject()));
    }
    return records;
}

PlanGift giftOf(const QJsonObject& json)
{
    textOrNull(json.value(QLatin1String("source")), "a gift's \"source\"");
    return PlanGift{planInt(json.value(QLatin1String("remainingMinor"))),
                    orEpoch(json.value(QLatin1String("expiresAt")))};
}

PlanOffer offerOf(const QJsonObject& json)
{
    return PlanOffer{textOrNull(json.value(QLatin1String("code")), "an offer's \"code\""),
                     planInt(json.value(QLatin1String("minPaymentMinor"))),
                     planInt(json.value(QLatin1String("firstGiftMinor")))};
}

PlanPayment paymentOf(const QJsonObject& json)
{
    return PlanPayment{planInt(json.value(QLatin1String("amountMinor"))), orEpoch(json.value(QLatin1String("paidAt"))),
                       planFlag(json.value(QLatin1String("reversed")))};
}

} // namespace

PartnerPlan PartnerPlan::fromJson(const QJsonObject& json)
{
    PartnerPlan plan;
    plan.enabled = planFlag(json.value(QLatin1String("enabled")));
    plan.applies = planFlag(json.value(QLatin1String("applies")));
    plan.plan = textOrNull(json.value(QLatin1String("plan")), "\"plan\"", QStringLiteral("PLANS_DISABLED"));
    const QJsonValue open = json.value(QLatin1String("featuresOpen"));
    plan.featuresOpen = !(open.isBool() && !open.toBool());
    plan.openUntil = planDateTime(json.value(QLatin1String("openUntil")));
    plan.paidUntil = planDateTime(json.value(QLatin1String("paidUntil")));
    plan.balanceMinor = planInt(json.value(QLatin1String("balanceMinor")));
    plan.giftMinor = planInt(json.value(QLatin1String("giftMinor")));
    plan.gifts = objects(json.value(QLatin1String("gifts")), giftOf);
    const QJsonValue expiry = json.value(QLatin1String("expiryWarning"));
    if (expiry.isObject()) {
        plan.expiryRemainingMinor = planInt(expiry.toObject().value(QLatin1String("remainingMinor")));
        plan.expiryDeadline = planDateTime(expiry.toObject().value(QLatin1String("deadline")));
    }
    const QJsonValue trial = json.value(QLatin1String("trial"));
    if (trial.isObject()) {
        const QJsonObject t = trial.toObject();
        plan.trialAvailable = planFlag(t.value(QLatin1String("available")));
        plan.trialUntil = planDateTime(t.value(QLatin1String("until")));
        const QJsonValue days = t.value(QLatin1String("days"));
        if (days.isDouble())
            plan.trialDays = planCount(days, 30);
    }
    plan.graceUntil = planDateTime(json.value(QLatin1String("graceUntil")));
    plan.paidFeatures = codes(json.value(QLatin1String("paidFeatures")), "\"paidFeatures\"");
    plan.lockedFeatures = codes(json.value(QLatin1String("lockedFeatures")), "\"lockedFeatures\"");
    plan.offers = objects(json.value(QLatin1String("offers")), offerOf);
    plan.payments = objects(json.value(QLatin1String("payments")), paymentOf);
    return plan;
}

qint64 PartnerPlan::minPaymentMinor() const
{
    for (const PlanOffer& offer : offers) {
        if (offer.code == QLatin1String("PLAN_10000") && offer.minPaymentMinor > 0)
            return offer.minPaymentMinor;
    }
    return defaultMinPaymentMinor;
}

} // namespace velmora
