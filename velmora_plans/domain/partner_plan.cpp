/*
 * Turns the server's plan answer into a PartnerPlan and finds the least payment among its offers.
 * Reading starts from the struct's defaults and overwrites them member by member; the nested lists
 * go through objects(), which hands its object elements to giftOf, offerOf or paymentOf.
 * Unreadable numbers and dates are tolerated, while a wrongly typed code ends the whole read by
 * exception, so a caller gets a complete plan or none.
 */
#include "velmora_plans/domain/partner_plan.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>

namespace velmora {

namespace {

// Gives records whose date field is not optional a value that sorts before real dates: a gift
// without a readable expiry gets 1970, and planNotices() then passes over it as expired.
QDateTime orEpoch(const JsonRecordReader& in, JsonKey key)
{
    return in.localTime(key).value_or(QDateTime::fromMSecsSinceEpoch(0).toLocalTime());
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

// The objects of a list, every other element skipped; anything but a list gives none.
template <class Read> auto objects(const QJsonValue& value, Read read)
{
    // The element type follows from what `read` returns, so passing giftOf yields a
    // QList<PlanGift>.
    QList<decltype(read(QJsonObject{}))> records;
    if (!value.isArray())
        return records;
    for (const QJsonValue& element : value.toArray()) {
        // A list holding an object, a 5 and a null gives one record; an exception thrown by `read`
        // is not caught here and ends the whole list.
        if (element.isObject())
            records.append(read(element.toObject()));
    }
    return records;
}

PlanGift giftOf(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("plan gift"));
    // Called for its type check alone: the text is dropped, as PlanGift has no field for it.
    textOrNull(json.value(QLatin1String("source")), "a gift's \"source\"");
    return PlanGift{in.looseInteger("remainingMinor"), orEpoch(in, "expiresAt")};
}

PlanOffer offerOf(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("plan offer"));
    return PlanOffer{textOrNull(json.value(QLatin1String("code")), "an offer's \"code\""),
                     in.looseInteger("minPaymentMinor"), in.looseInteger("firstGiftMinor")};
}

PlanPayment paymentOf(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("plan payment"));
    return PlanPayment{in.looseInteger("amountMinor"), orEpoch(in, "paidAt"), in.isTrue("reversed")};
}

} // namespace

PartnerPlan PartnerPlan::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("plan"));
    PartnerPlan plan;
    plan.enabled = in.isTrue("enabled");
    plan.applies = in.isTrue("applies");
    // Missing and null both give the struct's own default, whereas an empty text is kept as it is.
    plan.plan = textOrNull(json.value(QLatin1String("plan")), "\"plan\"", QStringLiteral("PLANS_DISABLED"));
    const QJsonValue open = json.value(QLatin1String("featuresOpen"));
    // Only an explicit JSON false closes the features; a missing member, null or the text "false"
    // leaves them open.
    plan.featuresOpen = !(open.isBool() && !open.toBool());
    // These dates stay empty when unreadable, unlike gift and payment dates, so "no date" remains
    // distinct from "long past".
    plan.openUntil = in.localTime("openUntil");
    plan.paidUntil = in.localTime("paidUntil");
    plan.balanceMinor = in.looseInteger("balanceMinor");
    plan.giftMinor = in.looseInteger("giftMinor");
    plan.gifts = objects(json.value(QLatin1String("gifts")), giftOf);
    // Without this object both expiry fields stay empty, and planNotices() raises no balance
    // notice.
    if (const std::optional<QJsonObject> expiryObject = in.objectOrNone("expiryWarning")) {
        const JsonRecordReader expiry(*expiryObject, QStringLiteral("plan expiry warning"));
        plan.expiryRemainingMinor = expiry.looseInteger("remainingMinor");
        plan.expiryDeadline = expiry.localTime("deadline");
    }
    if (const std::optional<QJsonObject> trialObject = in.objectOrNone("trial")) {
        const JsonRecordReader trial(*trialObject, QStringLiteral("plan trial"));
        plan.trialAvailable = trial.isTrue("available");
        plan.trialUntil = trial.localTime("until");
        // Only a JSON number replaces the default: the text "14" leaves trialDays at 30.
        if (trial.value("days").isDouble())
            plan.trialDays = trial.looseCount("days", 30);
    }
    plan.graceUntil = in.localTime("graceUntil");
    // Codes the platform writes as numbers or other values are kept in their text form.
    plan.paidFeatures = in.textList("paidFeatures");
    plan.lockedFeatures = in.textList("lockedFeatures");
    plan.offers = objects(json.value(QLatin1String("offers")), offerOf);
    plan.payments = objects(json.value(QLatin1String("payments")), paymentOf);
    return plan;
}

qint64 PartnerPlan::minPaymentMinor() const
{
    for (const PlanOffer& offer : offers) {
        // A matching offer that asks 0 does not end the search: with two such offers asking 0 and
        // 500000, the result is 500000.
        if (offer.code == QLatin1String("PLAN_10000") && offer.minPaymentMinor > 0)
            return offer.minPaymentMinor;
    }
    return defaultMinPaymentMinor;
}

} // namespace velmora
