#include "velmora_restaurant/counter/data/pos_queue_store.h"

#include "velmora_foundation/core/json/json_read_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace velmora {

namespace {

// The texts of the elements of a JSON array that may be torn or garbled: cut at the commas
// between elements, found by following strings and brackets. A piece that is not valid JSON stays
// one piece, so each element is read or skipped on its own.
QList<QByteArray> elementTexts(const QByteArray& text)
{
    QList<QByteArray> pieces;
    const qsizetype open = text.indexOf('[');
    if (open < 0 || !text.left(open).trimmed().isEmpty())
        return pieces;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        } else if ((c == ',' || c == ']') && depth == 0) {
            pieces.append(text.mid(start, i - start).trimmed());
            start = i + 1;
            if (c == ']')
                return pieces;
        }
    }
    // Cut off before the array closed: the rest is one (torn) piece.
    const QByteArray rest = text.mid(start).trimmed();
    if (!rest.isEmpty())
        pieces.append(rest);
    return pieces;
}

} // namespace

QByteArray PosQueueStore::encode(const QList<PendingOp>& ops)
{
    QJsonArray array;
    for (const PendingOp& op : ops)
        array.append(op.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

PosQueueStore::Decoded PosQueueStore::decode(const QByteArray& text, const QDateTime& readAt)
{
    Decoded decoded;
    if (text.trimmed().isEmpty())
        return decoded;
    QList<QJsonValue> elements;
    QJsonParseError error{};
    const QJsonDocument whole = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError && whole.isArray()) {
        for (const QJsonValue& element : whole.array())
            elements.append(element);
    } else if (error.error == QJsonParseError::NoError) {
        decoded.unreadable = true;
        return decoded;
    } else {
        // Not valid as a whole: read what can still be read, element by element.
        decoded.torn = true;
        const QList<QByteArray> pieces = elementTexts(text);
        if (pieces.isEmpty()) {
            decoded.unreadable = true;
            return decoded;
        }
        for (const QByteArray& piece : pieces) {
            const QJsonDocument one = QJsonDocument::fromJson('[' + piece + ']', &error);
            if (error.error == QJsonParseError::NoError && one.array().size() == 1)
                elements.append(one.array().first());
            else
                ++decoded.skipped;
        }
    }
    for (const QJsonValue& element : elements) {
        if (!element.isObject()) {
            ++decoded.skipped;
            continue;
        }
        try {
            decoded.ops.append(PendingOp::fromJson(element.toObject(), readAt));
        } catch (const JsonReadError&) {
            ++decoded.skipped;
        }
    }
    return decoded;
}

} // namespace velmora
