/*
 * Reads JSON values for the counter's records in two manners. The lenient readers lean on textForm
 * to bring values to text before interpreting them, and answer 0, none or an empty map instead of
 * failing. The strict ones fetch a member by its key, treat absent and null alike, and let fail
 * throw on a wrong type. No state is kept between calls.
 */
#include "velmora_restaurant/counter/domain/pos_json.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonDocument>

#include <cmath>

namespace velmora::pos_json {

namespace {

bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

[[noreturn]] void fail(const char* record, const QString& key, const char* expected)
{
    // Reads, for example: counter settings member "copies" is not an object.
    throw JsonReadError(QStringLiteral("%1 member \"%2\" is not %3")
                            .arg(QLatin1String(record), key, QLatin1String(expected))
                            .toStdString());
}

} // namespace

QString textForm(const QJsonValue& value)
{
    if (isAbsent(value))
        return {};
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (const std::optional<QString> text = JsonRecordReader::textOf(value))
        return *text;
    // Only objects and lists are left here, and QJsonDocument takes each through its own
    // constructor.
    const QJsonDocument document = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

qint64 integer(const QJsonValue& value)
{
    // Numbers are handled apart because the text of 12.5 would not parse as an integer and would
    // give 0 instead of 12.
    if (value.isDouble())
        return JsonRecordReader::truncated(value);
    bool ok = false;
    // Spaces around the digits are allowed, so " 12 " is 12; a text too large for 64 bits fails to
    // parse and gives 0.
    const qint64 parsed = textForm(value).trimmed().toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

qint64 integerOr(const QJsonValue& value, qint64 fallback)
{
    // The fallback stands in for a missing value, not for an unreadable one: with fallback 15,
    // null gives 15 but "abc" gives 0.
    return isAbsent(value) ? fallback : integer(value);
}

std::optional<QDateTime> localTime(const QJsonValue& value)
{
    if (isAbsent(value))
        return std::nullopt;
    // The value is wrapped again as a text, so parseTime is given a JSON string whatever type came
    // in.
    const std::optional<QDateTime> time = JsonRecordReader::parseTime(QJsonValue(textForm(value)));
    if (!time)
        return std::nullopt;
    return time->toLocalTime();
}

bool isTrue(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

LocalizedText languageMap(const QJsonValue& value)
{
    if (!value.isObject())
        return {};
    QMap<QString, QString> values;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A null entry is dropped rather than kept as an empty text, so the language counts as
        // missing, not as translated to nothing.
        if (!it.value().isNull())
            values.insert(it.key(), textForm(it.value()));
    }
    return LocalizedText(std::move(values));
}

std::optional<QString> optionalText(const QJsonObject& object, const QString& key, const char* record)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        fail(record, key, "a text or null");
    return value.toString();
}

std::optional<qint64> optionalNumber(const QJsonObject& object, const QString& key, const char* record)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(record, key, "a number or null");
    return JsonRecordReader::truncated(value);
}

QJsonArray list(const QJsonObject& object, const QString& key, const char* record)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return {};
    if (!value.isArray())
        fail(record, key, "a list");
    return value.toArray();
}

QList<QJsonObject> objects(const QJsonObject& object, const QString& key, const char* record)
{
    QList<QJsonObject> result;
    for (const QJsonValue& element : list(object, key, record)) {
        // One element of another type makes the whole list unreadable; it is not skipped, so no
        // entry is lost silently.
        if (!element.isObject())
            fail(record, key, "a list of objects");
        result.append(element.toObject());
    }
    return result;
}

QJsonObject object(const QJsonObject& object, const QString& key, const char* record)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return {};
    if (!value.isObject())
        fail(record, key, "an object");
    return value.toObject();
}

} // namespace velmora::pos_json
