/*
 * Holds the lenient flag and object readers and the null writers that the stock records share on
 * top of JsonRecordReader.
 */
#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

bool exactlyTrue(const JsonRecordReader& reader, JsonKey key)
{
    const QJsonValue value = reader.value(key);
    return value.isBool() && value.toBool();
}

bool unlessExactlyFalse(const JsonRecordReader& reader, JsonKey key)
{
    const QJsonValue value = reader.value(key);
    // Null, 0 and the text "false" all come out true here, the reverse of exactlyTrue.
    return !(value.isBool() && !value.toBool());
}

QJsonObject nestedObject(const JsonRecordReader& reader, JsonKey key)
{
    const QJsonValue value = reader.value(key);
    // Tested before the type, since null is no object either and would otherwise be reported as a
    // fault.
    if (JsonRecordReader::isAbsent(value))
        return {};
    if (!value.isObject())
        reader.fail(key, "an object");
    return value.toObject();
}

QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<qint64>& number)
{
    return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

} // namespace velmora
