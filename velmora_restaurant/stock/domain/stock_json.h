#pragma once

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The reading rules the stock records share beyond JsonRecordReader's own.

// A flag that is true only when the member is exactly the JSON true: a text "true", a number or a
// missing member is false, and never a fault (the server's rights must not be granted by accident).
bool exactlyTrue(const JsonRecordReader& reader, JsonKey key);
// As exactlyTrue, but false only for exactly false: missing, null or any other value is true.
bool unlessExactlyFalse(const JsonRecordReader& reader, JsonKey key);
// A nested object; absent or null reads as the empty object, any other type is a fault.
QJsonObject nestedObject(const JsonRecordReader& reader, JsonKey key);
// Each object of a list member read by `read`; absent or null gives the empty list, a member that is
// not a list of objects is a fault.
template <class Read> auto readEach(const JsonRecordReader& reader, JsonKey key, Read&& read)
{
    QList<std::decay_t<std::invoke_result_t<Read&, const QJsonObject&>>> records;
    const QList<QJsonObject> objects = reader.objects(key);
    records.reserve(objects.size());
    for (const QJsonObject& object : objects)
        records.append(read(object));
    return records;
}

// A value written into a body: none as JSON null.
QJsonValue orNull(const std::optional<QString>& text);
QJsonValue orNull(const std::optional<qint64>& number);

} // namespace velmora
