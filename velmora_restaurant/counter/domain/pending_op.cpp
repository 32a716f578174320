/*
 * Stores an operation waiting to be sent as JSON and reads it back, and finds the order it
 * concerns from its path. Reading throws when the body or the error has the wrong type, but
 * replaces an unreadable time with the time of reading. The retry count and the last error travel
 * as a pair: they are written together and accepted only together.
 */
#include "velmora_restaurant/counter/domain/pending_op.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonValue>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace velmora {

const QString PendingOp::create = QStringLiteral("create");
const QString PendingOp::add = QStringLiteral("add");
const QString PendingOp::pay = QStringLiteral("pay");
const QString PendingOp::notSent = QStringLiteral("NOT_SENT");

namespace {

// The text carries local time without an offset, so readTime takes it as local time again; a time
// ending in 05.123 seconds is stored as 05.123000.
QString storedTime(const QDateTime& at)
{
    // Qt keeps milliseconds; the stored form has room for microseconds.
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000");
}

QDateTime readTime(const QString& text)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        // More than three digits of a second: Qt reads at most milliseconds.
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        if (dot > 0) {
            qsizetype end = dot + 1;
            while (end < text.size() && text.at(end).isDigit())
                ++end;
            // Keeps the dot and up to three digits, then whatever follows the fraction, such as an
            // offset: ".123456+01:00" becomes ".123+01:00".
            const QString trimmed = text.left(std::min(end, dot + 4)) + text.mid(end);
            at = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        }
    }
    return at.isValid() ? at.toLocalTime() : QDateTime();
}

} // namespace

std::optional<QString> PendingOp::orderId() const
{
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A create is refused whatever its path. For other kinds "orders/42/payments" gives "42".
    if (kind == create || segments.size() < 2 || segments.first() != QLatin1String("orders"))
        return std::nullopt;
    // Decoded after the split, so an escaped slash inside an id does not cut it in two.
    return QUrl::fromPercentEncoding(segments.at(1).toUtf8());
}

QJsonObject PendingOp::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("opKey"), opKey);
    json.insert(QStringLiteral("kind"), kind);
    json.insert(QStringLiteral("path"), path);
    json.insert(QStringLiteral("body"), body);
    json.insert(QStringLiteral("label"), label);
    json.insert(QStringLiteral("at"), storedTime(at));
    json.insert(QStringLiteral("err"), err ? QJsonValue(*err) : QJsonValue(QJsonValue::Null));
    if (tries > 0) {
        json.insert(QStringLiteral("tries"), tries);
        // Written even without an error text, because fromJson drops the count when lastErr is not
        // text.
        json.insert(QStringLiteral("lastErr"), lastErr.value_or(QString()));
    }
    return json;
}

PendingOp PendingOp::fromJson(const QJsonObject& json, const QDateTime& readAt)
{
    const QJsonValue body = json.value(QStringLiteral("body"));
    if (!body.isObject())
        throw JsonReadError("PendingOp: \"body\" is not an object");
    const QJsonValue err = json.value(QStringLiteral("err"));
    if (!err.isString() && !err.isNull() && !err.isUndefined())
        throw JsonReadError("PendingOp: \"err\" is neither text nor null");
    const JsonRecordReader reader(json, QStringLiteral("pending operation"));
    PendingOp op;
    op.opKey = reader.textForm("opKey");
    op.kind = reader.textForm("kind");
    op.path = reader.textForm("path");
    op.body = body.toObject();
    op.label = reader.textForm("label");
    const QDateTime at = readTime(reader.textForm("at"));
    op.at = at.isValid() ? at : readAt;
    // A missing "err" and a null one both leave the field unset.
    if (err.isString())
        op.err = err.toString();
    const QJsonValue tries = json.value(QStringLiteral("tries"));
    const QJsonValue lastErr = json.value(QStringLiteral("lastErr"));
    if (tries.isDouble() && tries.toDouble() >= 1 && lastErr.isString()) {
        // Capped before the cast, since converting a double beyond the range of int is undefined;
        // a fraction is cut off, so 2.7 becomes 2.
        op.tries = static_cast<int>(std::min(tries.toDouble(), 1e6));
        op.lastErr = lastErr.toString();
    }
    return op;
}

} // namespace velmora
