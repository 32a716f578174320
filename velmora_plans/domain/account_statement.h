#pragma once

#include "velmora_plans/domain/statement_commission.h"
#include "velmora_plans/domain/statement_penalty.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace velmora {

// The restaurant's account with the platform over a period, every figure as the server computed
// it: the commissions on its orders, the penalties, and the totals that follow.
struct AccountStatement
{
    QList<StatementCommission> commissions;
    qint64 commissionsTotalMinor{0};
    QList<StatementPenalty> penalties;
    qint64 penaltiesTotalMinor{0};
    qint64 dueMinor{0};
    qint64 paidMinor{0};
    qint64 pointsConvertedMinor{0};
    qint64 balanceMinor{0}; // below 0 while the restaurant owes the platform
    qint64 maxDebtMinor{0};
    QString status{QStringLiteral("OK")}; // "OK", "LOW_BALANCE", "BLOCKED"

    bool owes() const { return balanceMinor < 0; }

    // "commissions" and "penalties" must be objects whose "items" are lists of objects; every
    // amount is a number or null. Throws JsonReadError otherwise, so no partial statement is read.
    static AccountStatement fromJson(const QJsonObject& json);

    bool operator==(const AccountStatement&) const = default;
};

} // namespace velmora
