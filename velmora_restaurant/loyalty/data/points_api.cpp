/*
 * Turns calls about one restaurant's points and rewards into platform requests. Reads of a single
 * record go through getRecord, the history is checked to be a list of objects and then parsed, and
 * the writes wait for the exchange but pass on nothing from its answer. After a write, a caller
 * that needs the new balances has to read them again.
 */
#include "velmora_restaurant/loyalty/data/points_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/get_record.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_answer.h"

namespace velmora {

namespace {

// An empty rest gives "points" without a trailing slash; u"history" gives "points/history".
QString pointsPath(const QString& org, QStringView rest = {})
{
    return organizationPath(org,
                            rest.isEmpty() ? QStringLiteral("points") : QStringLiteral("points/") + rest.toString());
}

} // namespace

PointsApi::PointsApi(ApiClient& client) : m_client{client} {}

QCoro::Task<PointsSummary> PointsApi::summary(QString org)
{
    auto reading = getRecord(&m_client, pointsPath(org), "points summary", &PointsSummary::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<QList<PointsEntry>> PointsApi::history(QString org)
{
    auto call =
        m_client.getJson(pointsPath(org, u"history"), {{QStringLiteral("limit"), QString::number(historyLimit)}});
    const QJsonValue answer = co_await std::move(call);
    // The shape of the whole answer is checked before any entry is parsed, so an answer that is
    // not a list of objects never reaches PointsEntry::fromJson.
    co_return readRecords("points history", &PointsEntry::fromJson, requireObjects(answer, "points history"));
}

QCoro::Task<WithdrawalStatus> PointsApi::withdrawals(QString org)
{
    auto reading =
        getRecord(&m_client, pointsPath(org, u"withdrawals"), "withdrawal status", &WithdrawalStatus::fromJson);
    co_return co_await std::move(reading);
}

// The reference comes from the caller and is not made here: a retry has to repeat the same one,
// and a fresh one per call would make each retry a new request. The amount is sent as given,
// without a range check.
QCoro::Task<> PointsApi::requestWithdrawal(QString org, qint64 amountMinor, QString reference)
{
    auto call =
        m_client.postJson(pointsPath(org, u"withdrawals"), QJsonObject{{QStringLiteral("amountMinor"), amountMinor},
                                                                       {QStringLiteral("reference"), reference}});
    co_await std::move(call);
}

QCoro::Task<> PointsApi::gift(QString org, QString phone, qint64 amountMinor, QString reference)
{
    auto call = m_client.postJson(pointsPath(org, u"gifts"), QJsonObject{{QStringLiteral("phone"), phone},
                                                                         {QStringLiteral("amountMinor"), amountMinor},
                                                                         {QStringLiteral("reference"), reference}});
    co_await std::move(call);
}

QCoro::Task<> PointsApi::redeem(QString org, qint64 amountMinor, QString reference)
{
    auto call = m_client.postJson(pointsPath(org, u"redeem"), QJsonObject{{QStringLiteral("amountMinor"), amountMinor},
                                                                          {QStringLiteral("reference"), reference}});
    co_await std::move(call);
}

QCoro::Task<QJsonObject> PointsApi::rewards(QString org)
{
    // Rewards lie beside the points, not below them, so pointsPath would give the wrong address
    // here.
    auto call = m_client.getJson(organizationPath(org, u"rewards"));
    const QJsonValue answer = co_await std::move(call);
    co_return requireObject(answer, "rewards account");
}

// Both settings travel in each request, so a caller changing one must pass the current value of
// the other.
QCoro::Task<> PointsApi::setRewards(QString org, bool enabled, int maxPercent)
{
    auto call =
        m_client.putJson(organizationPath(org, u"rewards"),
                         QJsonObject{{QStringLiteral("enabled"), enabled}, {QStringLiteral("maxPercent"), maxPercent}});
    co_await std::move(call);
}

} // namespace velmora
