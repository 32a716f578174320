#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One cash withdrawal the restaurant asked for. "PAID" and "REJECTED" are final; any other status
// means the platform's finance staff have not handled it yet.
struct WithdrawalRequest
{
    QString id;
    qint64 amountMinor{0};
    QString status;
    QDateTime createdAt;

    bool isPaid() const { return status == u"PAID"; }
    bool isRejected() const { return status == u"REJECTED"; }

    // "id" and "status" are required texts, "amountMinor" a required number, "createdAt" a required
    // date-time text. Anything else throws JsonReadError.
    static WithdrawalRequest fromJson(const QJsonObject& json);

    bool operator==(const WithdrawalRequest&) const = default;
};

// Whether the platform opened cash withdrawal for the account, what may be asked for now, and the
// requests made so far, in the order the platform sent them.
struct WithdrawalStatus
{
    bool enabled{false};
    // None: no limit.
    std::optional<qint64> remainingLimitMinor;
    // The most that can be asked for now.
    qint64 balanceMinor{0};
    QList<WithdrawalRequest> requests;

    // Every member is optional: "enabled" false, "balanceMinor" 0 and "requests" empty when
    // missing or null. Anything of another type throws JsonReadError.
    static WithdrawalStatus fromJson(const QJsonObject& json);

    bool operator==(const WithdrawalStatus&) const = default;
};

} // namespace velmora
