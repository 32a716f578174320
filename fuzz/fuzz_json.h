#pragma once

// What the fuzz targets of the record readers share: the input read as the platform's JSON, and
// readers allowed to refuse it.

#include "velmora_foundation/core/json/json_read_error.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input as the readers get an answer: parsed JSON, its top value. Bytes that are not JSON
// never reach a reader (the API client refuses them first) and give undefined.
inline QJsonValue answerOf(const std::uint8_t* data, std::size_t size)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytesOf(data, size), &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonValue(QJsonValue::Undefined);
}

// The records an answer holds: the answer's object, or each object of its list (the platform
// answers some reads with a bare list of records).
inline QList<QJsonObject> recordsOf(const QJsonValue& answer)
{
    QList<QJsonObject> records;
    if (answer.isObject())
        records.append(answer.toObject());
    for (const QJsonValue& element : answer.toArray()) {
        if (element.isObject())
            records.append(element.toObject());
    }
    return records;
}

// Runs one reader: refusing what it cannot read (JsonReadError) is its documented answer to bad
// input; anything else escapes and stops the fuzzer.
template <class Read> void refusable(Read&& read)
{
    try {
        read();
    } catch (const JsonReadError&) {
    }
}

} // namespace velmora::fuzz
