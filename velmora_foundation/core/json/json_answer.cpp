#include "velmora_foundation/core/json/json_answer.h"

#include "velmora_foundation/core/api/api_exception.h"

#include <QString>

namespace velmora {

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

} // namespace velmora
