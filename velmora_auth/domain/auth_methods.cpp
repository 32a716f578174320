/*
 * Reads the sign-in capabilities leniently: a missing or unexpected member leaves its switch off
 * and does not fail the whole answer.
 */
#include "velmora_auth/domain/auth_methods.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonObject>

namespace velmora {

AuthMethods AuthMethods::fromJson(const QJsonValue& answer)
{
    AuthMethods methods;
    if (!answer.isObject())
        return methods;
    const JsonRecordReader in(answer.toObject(), QStringLiteral("answer"));
    // Exact comparisons: "REVERSE_SMS" does not switch reverse SMS on.
    methods.reverseSms = in.value("verification") == QJsonValue(QStringLiteral("reverse_sms"));
    methods.phoneChange = in.isTrue("phoneChange");
    const QJsonValue emergency = in.value("emergency");
    // Both the object and its "active" member are needed, so a bare {"emergency": true} leaves
    // emergency sign-in off.
    methods.emergency = emergency.isObject() && JsonRecordReader::isTrueValue(emergency.toObject().value("active"));
    methods.isTest = in.value("environment") == QJsonValue(QStringLiteral("test"));
    return methods;
}

} // namespace velmora
