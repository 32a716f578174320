/*
 * Reads the receiving account and decides whether it can be used at all. The members are read
 * before the emptiness test, so a member of a wrong type throws even when the account would have
 * been turned down anyway.
 */
#include "velmora_plans/domain/payment_account.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>

namespace velmora {

std::optional<PaymentAccount> PaymentAccount::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const JsonRecordReader in(json.toObject(), QStringLiteral("payment account"));
    PaymentAccount account;
    // Elements that textOf() gives no text for fall back to their variant's text, so the result
    // has as many entries as the list.
    for (const QJsonValue& method : in.list("methods"))
        account.methods.append(JsonRecordReader::textOf(method).value_or(method.toVariant().toString()));
    account.accountNumber = in.text("accountNumber", {});
    account.accountHolder = in.text("accountHolder", {});
    if (account.accountNumber.isEmpty() || account.methods.isEmpty())
        return std::nullopt;
    return account;
}

QString paymentMethodLabel(QStringView code)
{
    return code == u"BARIDIMOB" ? QStringLiteral("BaridiMob") : QStringLiteral("CCP");
}

} // namespace velmora
