/*
 * Reads typed members from one JSON object and throws JsonReadError when a member does not have
 * the type asked for. Optional readers give none for an absent member, and the readers with a
 * fallback put that value in its place, while a wrong type still throws. time() and objectOrNone()
 * are the lenient ones, where a wrong type also counts as none. Integers pass through truncated(),
 * so fractions and huge numbers still give a value in range.
 */
#include "velmora_restaurant/domain/json_record_reader.h"

#include "velmora_restaurant/domain/json_read_error.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

JsonRecordReader::JsonRecordReader(QJsonObject object, QString record)
    : m_object{std::move(object)}, m_record{std::move(record)}
{
}

// Throws on every call, and the readers rely on it: they convert the value right after the check
// without returning. For a record "Order" and a key "id" the message reads: Order member "id" is
// missing or not a text.
void JsonRecordReader::fail(JsonKey key, const char* expected) const
{
    throw JsonReadError(QStringLiteral("%1 member \"%2\" is missing or not %3")
                            .arg(m_record, key.toString(), QLatin1String(expected))
                            .toStdString());
}

// Has no test for absence, so a null member fails in the same way as one of a wrong type.
QString JsonRecordReader::requiredText(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

std::optional<QString> JsonRecordReader::optionalText(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

// The fallback stands in for an absent member only; an empty text is returned as it is.
QString JsonRecordReader::text(JsonKey key, const QString& fallback) const
{
    return optionalText(key).value_or(fallback);
}

// Accepts a number where a text is expected, so 12 and "12" both read as "12". An absent member
// gives a null string.
QString JsonRecordReader::textForm(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return {};
    const std::optional<QString> text = textOf(value);
    if (!text)
        fail(key, "a number or a text");
    return *text;
}

// Calls the reader only for its exception: an absent member or a text passes, and the value is
// dropped.
void JsonRecordReader::checkText(JsonKey key) const
{
    optionalText(key);
}

qint64 JsonRecordReader::requiredInteger(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!value.isDouble())
        fail(key, "a number");
    return truncated(value);
}

qint64 JsonRecordReader::integer(JsonKey key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<qint64> JsonRecordReader::optionalInteger(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "a number");
    return truncated(value);
}

int JsonRecordReader::count(JsonKey key, int fallback) const
{
    return optionalCount(key).value_or(fallback);
}

std::optional<int> JsonRecordReader::optionalCount(JsonKey key) const
{
    const std::optional<qint64> value = optionalInteger(key);
    if (!value)
        return std::nullopt;
    // Clamped because a plain cast would change the number: 3000000000 does not fit a 32-bit int
    // and gives 2147483647.
    return static_cast<int>(
        std::clamp<qint64>(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<double> JsonRecordReader::optionalReal(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "a number");
    return value.toDouble();
}

void JsonRecordReader::checkNumber(JsonKey key) const
{
    optionalReal(key);
}

bool JsonRecordReader::boolean(JsonKey key, bool fallback) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return fallback;
    if (!value.isBool())
        fail(key, "a boolean");
    return value.toBool();
}

LocalizedText JsonRecordReader::localizedText(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    // An absent member is no error and goes on to parse(), which decides what it stands for.
    if (!isAbsent(value) && !value.isString() && !value.isObject())
        fail(key, "a text or an object");
    return LocalizedText::parse(value);
}

std::optional<QDateTime> JsonRecordReader::time(JsonKey key) const
{
    return parseTime(key.in(m_object));
}

// Stricter than time() about the type only: a number throws here, but a text that is not a valid
// time still gives none.
std::optional<QDateTime> JsonRecordReader::checkedTime(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!isAbsent(value) && !value.isString())
        fail(key, "a text");
    return parseTime(value);
}

QJsonArray JsonRecordReader::list(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return {};
    if (!value.isArray())
        fail(key, "a list");
    return value.toArray();
}

// A single element that is not an object fails the whole list, so nothing is skipped and result
// positions match those in the array.
QList<QJsonObject> JsonRecordReader::objects(JsonKey key) const
{
    const QJsonArray array = list(key);
    QList<QJsonObject> result;
    result.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            fail(key, "a list of objects");
        result.append(element.toObject());
    }
    return result;
}

// A member of another type, such as a list, gives none just like a missing one.
std::optional<QJsonObject> JsonRecordReader::objectOrNone(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

qint64 JsonRecordReader::truncated(const QJsonValue& number)
{
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    const double whole = std::trunc(number.toDouble());
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The bounds are not symmetric: 2^63 is one more than the largest qint64, while -2^63 is
    // exactly the smallest, hence >= here and < below. Both tests must precede the cast at the
    // end, which is undefined for a double out of range.
    if (whole >= limit)
        return std::numeric_limits<qint64>::max();
    if (whole < -limit)
        return std::numeric_limits<qint64>::min();
    // Integers are kept exactly by the parser; a double's whole part is the fallback.
    return number.toInteger(static_cast<qint64>(whole));
}

std::optional<QString> JsonRecordReader::textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return std::nullopt;
    const double real = value.toDouble();
    // Whole numbers as integers; integers beyond 2^53 that the parser kept exactly keep every digit.
    if (real == std::trunc(real) && std::abs(real) < 9223372036854775808.0)
        return QString::number(value.toInteger(static_cast<qint64>(real)));
    // Fractions get the fewest digits that read back as the same double, with a point as decimal
    // mark whatever the system's locale: 2.50 becomes "2.5".
    return QLocale::c().toString(real, 'g', QLocale::FloatingPointShortest);
}

std::optional<QDateTime> JsonRecordReader::parseTime(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // A text with an offset is shifted, so 12:00+03:00 becomes 09:00 UTC; one without an offset is
    // taken as local time first.
    return time.toUTC();
}

} // namespace velmora
