#pragma once

#include "velmora_restaurant/loyalty/domain/points_entry.h"
#include "velmora_restaurant/loyalty/domain/points_summary.h"
#include "velmora_restaurant/loyalty/domain/withdrawal_status.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// The restaurant's commission points on the platform (/organizations/{org}/points): the balances,
// the last 50 lines of history, cash withdrawals, and the three actions that use credited points,
// each carrying the reference that makes a retry harmless. Also the acceptance of customers'
// rewards as payment (/organizations/{org}/rewards), passed through as the platform sends it. The
// restaurant id goes into paths as one percent-encoded segment. Failures of the exchange reach the
// caller as the client's ApiException; an answer of another shape fails with ApiFormatError.
class PointsApi
{
public:
    static constexpr int historyLimit = 50;

    // `client` must outlive the API.
    explicit PointsApi(ApiClient& client);

    // GET .../points.
    QCoro::Task<PointsSummary> summary(QString org);
    // GET .../points/history?limit=50, in the platform's order.
    QCoro::Task<QList<PointsEntry>> history(QString org);
    // GET .../points/withdrawals.
    QCoro::Task<WithdrawalStatus> withdrawals(QString org);
    // POST .../points/withdrawals {"amountMinor", "reference"}.
    QCoro::Task<> requestWithdrawal(QString org, qint64 amountMinor, QString reference);
    // POST .../points/gifts {"phone", "amountMinor", "reference"}; the phone goes as typed.
    QCoro::Task<> gift(QString org, QString phone, qint64 amountMinor, QString reference);
    // POST .../points/redeem {"amountMinor", "reference"}.
    QCoro::Task<> redeem(QString org, qint64 amountMinor, QString reference);
    // GET .../rewards: the rewards account object as it came.
    QCoro::Task<QJsonObject> rewards(QString org);
    // PUT .../rewards {"enabled", "maxPercent"}.
    QCoro::Task<> setRewards(QString org, bool enabled, int maxPercent);

private:
    ApiClient& m_client;
};

} // namespace velmora
