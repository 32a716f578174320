/*
 * Reads single members of a rewards JSON object. Each reader first sorts out missing values, then
 * checks the JSON type, and only then converts; isTrue skips the error path and answers false
 * instead.
 */
#include "velmora_rewards/domain/rewards_json.h"

#include "velmora_rewards/domain/rewards_read_error.h"

#include <cmath>
#include <limits>

namespace velmora::rewards_json {

namespace {

// Undefined is what QJsonObject gives for an absent key, so absent and null are treated alike.
bool missing(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

// Never returns, so the callers can go on after the type check without a return of their own.
[[noreturn]] void wrongType(const QString& key, const char* expected)
{
    throw RewardsReadError("rewards: \"" + key.toStdString() + "\" is not " + expected);
}

} // namespace

qint64 integer(const QJsonObject& object, const QString& key, qint64 fallback)
{
    const QJsonValue value = object.value(key);
    if (missing(value))
        return fallback;
    if (!value.isDouble())
        wrongType(key, "a number");
    const double truncated = std::trunc(value.toDouble());
    // Far beyond any amount: keep the conversion defined.
    constexpr double limit = 9.0e18;
    // The limit lies a little under the qint64 maximum of about 9.22e18, so 9.1e18 is refused
    // although it would fit. NaN passes both comparisons, hence the separate isfinite test.
    if (!std::isfinite(truncated) || truncated > limit || truncated < -limit)
        wrongType(key, "a number in range");
    return static_cast<qint64>(truncated);
}

QString text(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (missing(value))
        return {};
    if (!value.isString())
        wrongType(key, "a text");
    return value.toString();
}

bool isTrue(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    // The number 1 and the text "true" both give false.
    return value.isBool() && value.toBool();
}

QJsonObject object(const QJsonObject& owner, const QString& key)
{
    const QJsonValue value = owner.value(key);
    if (missing(value))
        return {};
    if (!value.isObject())
        wrongType(key, "an object");
    return value.toObject();
}

} // namespace velmora::rewards_json
