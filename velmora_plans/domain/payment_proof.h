#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// A proof of a transfer the restaurant sent, and where the platform's review of it stands.
struct PaymentProof
{
    QString id;
    QString method;
    qint64 amountMinor{0};
    QString paidOn; // the transfer's day as the server writes it
    QString status; // "CONFIRMED", "REJECTED", anything else is under review
    std::optional<qint64> confirmedAmountMinor;
    std::optional<QString> rejectReason;

    bool confirmed() const { return status == u"CONFIRMED"; }
    bool rejected() const { return status == u"REJECTED"; }
    // What the proof is worth: the amount credited once confirmed, else the amount sent.
    qint64 shownAmountMinor() const { return confirmedAmountMinor.value_or(amountMinor); }

    // "id", "method", "amountMinor", "paidOn" and "status" are required. Throws JsonReadError.
    static PaymentProof fromJson(const QJsonObject& json);

    bool operator==(const PaymentProof&) const = default;
};

} // namespace velmora
