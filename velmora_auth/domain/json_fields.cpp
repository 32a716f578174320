/*
 * Reads single members of a server answer with strict type checks and no conversion between JSON
 * types. Required readers reject null just like a missing member, while the optional ones take
 * both as absent. A wrong type ends in malformed(), whose message names the member but not its
 * value.
 */
#include "velmora_auth/domain/json_fields.h"

#include "velmora_foundation/core/api/api_exception.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// The noreturn mark matters to the readers: each goes on to convert the value right after this
// call, relying on it to throw.
[[noreturn]] void malformed(const QString& key, const char* expected)
{
    throw ApiFormatError(QStringLiteral("answer member \"%1\" is missing or not %2").arg(key, expected).toStdString());
}

bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

} // namespace

QString requiredText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    // Only the type is checked, so an empty text passes.
    if (!value.isString())
        malformed(key, "a text");
    return value.toString();
}

std::optional<QString> optionalText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        malformed(key, "a text");
    return value.toString();
}

QJsonObject requiredObject(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        malformed(key, "an object");
    return value.toObject();
}

int wholeNumber(const QJsonObject& object, const QString& key, int fallback)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return fallback;
    if (!value.isDouble())
        malformed(key, "a number");
    // Whole units towards zero; huge values are held inside the integer range.
    const double whole = std::trunc(value.toDouble());
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined. For example, 2.9 gives 2, -2.9 gives -2, and 1e12 gives 2147483647.
    return static_cast<int>(std::clamp(whole, low, high));
}

bool isJsonTrue(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    // Unlike the other readers this one does not throw: a missing member, 1 or "true" simply count
    // as false.
    return value.isBool() && value.toBool();
}

} // namespace velmora
