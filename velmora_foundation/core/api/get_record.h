#pragma once

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <utility>

namespace velmora {

// GET `path` (with `query`) on `client`, which must outlive the call, and the one object it answers
// read by `read` (a record's fromJson). An answer of another shape fails with the ApiFormatError
// named after `what`; failures of the exchange reach the caller as the client's ApiException.
// Callers await it inside their own coroutine, where they make `path`: an id no path can hold then
// fails their task instead of throwing at their call.
template <class Record>
QCoro::Task<Record> getRecord(ApiClient* client, QString path, QString what, Record (*read)(const QJsonObject&),
                              ApiClient::Query query = {})
{
    auto call = client->getJson(std::move(path), std::move(query));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord(what, read, requireObject(answer, what));
}

// The one object an answer's `bytes` hold, read by `read`, as getJson reads an answer: an empty
// answer reads as an empty object; one that is not JSON, or not an object, fails with the
// ApiFormatError named after `what`. For callers that read the bytes off the window's thread.
template <class Record>
Record readRecordAnswer(const QByteArray& bytes, const QString& what, Record (*read)(const QJsonObject&))
{
    if (bytes.trimmed().isEmpty())
        return readRecord(what, read, QJsonObject());
    const std::optional<QJsonValue> answer = parseJsonAnswer(bytes);
    if (!answer)
        throwAnswerFormatError(what, "not JSON");
    return readRecord(what, read, requireObject(*answer, what));
}

// The same as getRecord, for a record of a long answer (a restaurant's whole materials list): the
// answer is read into the record off the window's thread, as ApiClient::readOff reads (a short one
// right away).
template <class Record>
QCoro::Task<Record> getLongRecord(ApiClient* client, QString path, QString what, Record (*read)(const QJsonObject&),
                                  ApiClient::Query query = {})
{
    auto call = client->getBytes(std::move(path), std::move(query));
    QByteArray body = co_await std::move(call);
    auto reader = [what = std::move(what), read](const QByteArray& bytes) {
        return readRecordAnswer(bytes, what, read);
    };
    auto reading = client->readOff(std::move(body), std::move(reader));
    co_return co_await std::move(reading);
}

} // namespace velmora
