#include "velmora_foundation/core/json/json_answer.h"

#include "velmora_foundation/core/api/api_exception.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>

#include <optional>

namespace velmora {

namespace {

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of the list that `text` holds, closed after its first `limit` elements; the text as it
// is when the list is shorter or does not close. Only strings and nesting are followed, so this is
// one cheap scan up to the cut; the parser judges the rest. None when `text` is not a list.
std::optional<QByteArray> cutList(const QByteArray& text, qsizetype limit)
{
    qsizetype i = 0;
    while (i < text.size() && isJsonSpace(text[i]))
        ++i;
    if (i == text.size() || text[i] != '[')
        return std::nullopt;
    if (limit <= 0)
        return QByteArrayLiteral("[]");
    const qsizetype open = i;
    int depth = 0;
    qsizetype elements = 0;
    bool inString = false;
    for (++i; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            ++depth;
            break;
        case ']':
        case '}':
            if (depth == 0)
                return text;
            --depth;
            break;
        case ',':
            if (depth == 0 && ++elements == limit)
                return text.sliced(open, i - open) + ']';
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace

void throwAnswerFormatError(QAnyStringView what, QAnyStringView fault)
{
    throw ApiFormatError((what.toString() + QStringLiteral(": ") + fault.toString()).toStdString());
}

QJsonObject requireObject(const QJsonValue& answer, QAnyStringView what)
{
    if (!answer.isObject())
        throwAnswerFormatError(what, "the answer is not an object");
    return answer.toObject();
}

QJsonArray requireList(const QJsonValue& answer, QAnyStringView what)
{
    if (!answer.isArray())
        throwAnswerFormatError(what, "the answer is not a list");
    return answer.toArray();
}

QList<QJsonObject> requireObjects(const QJsonValue& answer, QAnyStringView what)
{
    const QJsonArray list = requireList(answer, what);
    QList<QJsonObject> objects;
    objects.reserve(list.size());
    for (const QJsonValue& element : list) {
        if (!element.isObject())
            throwAnswerFormatError(what, "an element of the list is not an object");
        objects.append(element.toObject());
    }
    return objects;
}

QList<QJsonObject> requireLeadingObjects(const QByteArray& body, qsizetype limit, QAnyStringView what)
{
    const std::optional<QByteArray> list = cutList(body, limit);
    if (!list)
        throwAnswerFormatError(what, "the answer is not a list");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*list, &error);
    if (error.error != QJsonParseError::NoError)
        throwAnswerFormatError(what, error.errorString());
    return requireObjects(document.array(), what);
}

std::optional<QJsonValue> parseJsonAnswer(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QByteArrayView text = QByteArrayView(bytes).trimmed();
    if (text.startsWith('{') || text.startsWith('[')) {
        // An object or a list is read as it is: no copy of a long body.
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return std::nullopt;
        return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    }
    const QJsonDocument doc = QJsonDocument::fromJson('[' + bytes + ']', &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return std::nullopt;
    return doc.array().first();
}

} // namespace velmora
