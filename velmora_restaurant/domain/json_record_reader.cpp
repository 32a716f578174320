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

void JsonRecordReader::fail(const QString& key, const char* expected) const
{
    throw JsonReadError(QStringLiteral("%1 member \"%2\" is missing or not %3")
                            .arg(m_record, key, QLatin1String(expected))
                            .toStdString());
}

QString JsonRecordReader::requiredText(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

std::optional<QString> JsonRecordReader::optionalText(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

QString JsonRecordReader::text(const QString& key, const QString& fallback) const
{
    return optionalText(key).value_or(fallback);
}

QString JsonRecordReader::textForm(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return {};
    const std::optional<QString> text = textOf(value);
    if (!text)
        fail(key, "a number or a text");
    return *text;
}

void JsonRecordReader::checkText(const QString& key) const
{
    optionalText(key);
}

qint64 JsonRecordReader::requiredInteger(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isDouble())
        fail(key, "a number");
    return truncated(value);
}

qint64 JsonRecordReader::integer(const QString& key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<qint64> JsonRecordReader::optionalInteger(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "a number");
    return truncated(value);
}

int JsonRecordReader::count(const QString& key, int fallback) const
{
    return optionalCount(key).value_or(fallback);
}

std::optional<int> JsonRecordReader::optionalCount(const QString& key) const
{
    const std::optional<qint64> value = optionalInteger(key);
    if (!value)
        return std::nullopt;
    return static_cast<int>(
        std::clamp<qint64>(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<double> JsonRecordReader::optionalReal(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "a number");
    return value.toDouble();
}

void JsonRecordReader::checkNumber(const QString& key) const
{
    optionalReal(key);
}

bool JsonRecordReader::boolean(const QString& key, bool fallback) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return fallback;
    if (!value.isBool())
        fail(key, "a boolean");
    return value.toBool();
}

LocalizedText JsonRecordReader::localizedText(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (!isAbsent(value) && !value.isString() && !value.isObject())
        fail(key, "a text or an object");
    return LocalizedText::parse(value);
}

std::optional<QDateTime> JsonRecordReader::time(const QString& key) const
{
    return parseTime(m_object.value(key));
}

std::optional<QDateTime> JsonRecordReader::checkedTime(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (!isAbsent(value) && !value.isString())
        fail(key, "a text");
    return parseTime(value);
}

QJsonArray JsonRecordReader::list(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return {};
    if (!value.isArray())
        fail(key, "a list");
    return value.toArray();
}

QList<QJsonObject> JsonRecordReader::objects(const QString& key) const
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

std::optional<QJsonObject> JsonRecordReader::objectOrNone(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

qint64 JsonRecordReader::truncated(const QJsonValue& number)
{
    const double whole = std::trunc(number.toDouble());
    constexpr double limit = 9223372036854775808.0; // 2^63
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
    return QLocale::c().toString(real, 'g', QLocale::FloatingPointShortest);
}

std::optional<QDateTime> JsonRecordReader::parseTime(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toUTC();
}

} // namespace velmora
