/*
 * Reads the withdrawal state and its requests from JSON. The status reader hands each element of
 * "requests" to the request reader, so one malformed request makes the whole status throw.
 */
#include "velmora_restaurant/loyalty/domain/withdrawal_status.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

WithdrawalRequest WithdrawalRequest::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("withdrawal request"));
    WithdrawalRequest request;
    request.id = reader.requiredText("id");
    request.amountMinor = reader.requiredInteger("amountMinor");
    request.status = reader.requiredText("status");
    request.createdAt = reader.requiredTime("createdAt");
    return request;
}

WithdrawalStatus WithdrawalStatus::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("withdrawal status"));
    WithdrawalStatus status;
    status.enabled = reader.boolean("enabled", false);
    // Stays optional instead of falling back to 0, because an absent limit means no limit while 0
    // means nothing is left.
    status.remainingLimitMinor = reader.optionalInteger("remainingLimitMinor");
    status.balanceMinor = reader.integer("balanceMinor", 0);
    for (const QJsonObject& request : reader.objects("requests"))
        status.requests.append(WithdrawalRequest::fromJson(request));
    return status;
}

} // namespace velmora
