#include "velmora_auth/domain/auth_methods.h"

#include "velmora_auth/domain/json_fields.h"

#include <QJsonObject>

namespace velmora {

AuthMethods AuthMethods::fromJson(const QJsonValue& answer)
{
    AuthMethods methods;
    if (!answer.isObject())
        return methods;
    const QJsonObject object = answer.toObject();
    // Exact comparisons: "REVERSE_SMS" does not switch reverse SMS on.
    methods.reverseSms = object.value("verification") == QJsonValue(QStringLiteral("reverse_sms"));
    methods.phoneChange = isJsonTrue(object, "phoneChange");
    const QJsonValue emergency = object.value("emergency");
    methods.emergency = emergency.isObject() && isJsonTrue(emergency.toObject(), "active");
    methods.isTest = object.value("environment") == QJsonValue(QStringLiteral("test"));
    return methods;
}

} // namespace velmora
