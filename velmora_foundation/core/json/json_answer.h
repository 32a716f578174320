#pragma once

#include "velmora_foundation/core/json/json_read_error.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

#include <type_traits>

namespace velmora {

// Readers of a successful answer of the platform. An answer of another shape than the call needs
// is the answer's ApiFormatError (never an ApiException: the server answered, but not as
// agreed), whose message begins with `what`, the endpoint or record being read.

// Any JSON value of an answer's bytes (also a bare number or text, which QJsonDocument refuses at
// the top level), or none when the bytes are not JSON in UTF-8.
std::optional<QJsonValue> parseJsonAnswer(const QByteArray& bytes);

// The answer must be an object.
QJsonObject requireObject(const QJsonValue& answer, QAnyStringView what);
// The answer must be a list.
QJsonArray requireList(const QJsonValue& answer, QAnyStringView what);
// The answer must be a list whose every element is an object.
QList<QJsonObject> requireObjects(const QJsonValue& answer, QAnyStringView what);
// As requireObjects, on the answer's bytes, reading at most the first `limit` elements: the text
// after them is neither parsed nor checked, so an answer far longer than asked for costs no more
// than the part that is used.
QList<QJsonObject> requireLeadingObjects(const QByteArray& body, qsizetype limit, QAnyStringView what);

// Throws the ApiFormatError "{what}: {fault}".
[[noreturn]] void throwAnswerFormatError(QAnyStringView what, QAnyStringView fault);

// One record of an answer read by `read` (a record's fromJson); the reader's JsonReadError becomes
// the answer's ApiFormatError.
template <class Read> auto readRecord(QAnyStringView what, Read&& read, const QJsonObject& json)
{
    try {
        return read(json);
    } catch (const JsonReadError& error) {
        throwAnswerFormatError(what, error.what());
    }
}

// Every object read as its record, in order; the first that cannot be read fails the whole answer.
template <class Read> auto readRecords(QAnyStringView what, Read&& read, const QList<QJsonObject>& objects)
{
    QList<std::decay_t<std::invoke_result_t<Read&, const QJsonObject&>>> records;
    records.reserve(objects.size());
    for (const QJsonObject& json : objects)
        records.append(readRecord(what, read, json));
    return records;
}

} // namespace velmora
