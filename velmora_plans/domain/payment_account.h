#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmora {

// The platform's account that receives transfers, with the methods it accepts ("CCP",
// "BARIDIMOB").
struct PaymentAccount
{
    QStringList methods;
    QString accountNumber;
    QString accountHolder;

    // An account only when `json` is an object with a number and at least one method; none
    // otherwise (transfers are then not offered). Throws JsonReadError when a member of the object
    // has another type: a number or holder that is not a text, methods that are not a list.
    static std::optional<PaymentAccount> fromJson(const QJsonValue& json);

    bool operator==(const PaymentAccount&) const = default;
};

// The name of a transfer method: "BaridiMob" for "BARIDIMOB", "CCP" for every other code.
QString paymentMethodLabel(QStringView code);

} // namespace velmora
