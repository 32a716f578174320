/*
 * Gives the finance tests a signed-in client with short waits, and builds expense answers for it
 * to read. The rig passes its timing to the base, binds the API to the base's client, then signs
 * in.
 */
#pragma once

#include "tests/support/platform_rig.h"
#include "velmora_restaurant/finance/data/reports_api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>

namespace velmora::test {

inline ApiClient::Timing financeTiming()
{
    using namespace std::chrono_literals;
    ApiClient::Timing timing;
    timing.requestTimeout = 3s;
    timing.uploadTimeout = 3s;
    // Two brief waits let a test go through the read retries without slowing the run.
    timing.readRetryDelays = {20ms, 20ms};
    return timing;
}

// The real client and the finance API against the fake platform, signed in.
struct FinanceRig : PlatformRig
{
    ReportsApi api{client};

    FinanceRig() : PlatformRig(financeTiming()) { signIn(); }
};

// An expense as the platform lists it.
inline QJsonObject expenseJson(const QString& id, qint64 amountMinor = 150000)
{
    return QJsonObject{{"id", id},
                       {"category", "RENT"},
                       {"amountMinor", amountMinor},
                       {"spentOn", "2025-03-01"},
                       {"recurrence", "NONE"},
                       {"occurrencesInRange", 1},
                       {"totalInRangeMinor", amountMinor}};
}

inline QJsonObject expensesJson(const QStringList& ids)
{
    QJsonArray items;
    for (const QString& id : ids)
        items.append(expenseJson(id));
    // The total relies on the default amount of expenseJson: two ids give 300000. Change both
    // together.
    return QJsonObject{{"items", items}, {"totalInRangeMinor", 150000 * ids.size()}};
}

} // namespace velmora::test
