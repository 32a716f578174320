#include "velmora_auth/domain/phone_trust_status.h"

#include "velmora_auth/domain/json_fields.h"

namespace velmora {

bool PhoneTrustStatus::partnerNeedsConfirm() const
{
    if (phoneReassigned || !phone)
        return false;
    return phoneVerification != QLatin1String(simVerified);
}

PhoneTrustStatus PhoneTrustStatus::fromMe(const QJsonObject& me)
{
    PhoneTrustStatus status;
    status.phone = optionalText(me, "phone");
    status.phoneVerification = optionalText(me, "phoneVerification").value_or(QString::fromLatin1(simVerified));
    status.phoneReassigned = isJsonTrue(me, "phoneReassigned");
    return status;
}

} // namespace velmora
