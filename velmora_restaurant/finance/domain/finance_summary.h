#pragma once

#include "velmora_restaurant/finance/domain/period_totals.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The answer of the finance summary: the period's figures, those of the previous period when a
// comparison was asked for, the changes between them and the day-by-day series.
struct FinanceSummary
{
    // The change of each figure against the previous period, in basis points.
    struct Changes
    {
        std::optional<qint64> ordersBp;
        std::optional<qint64> salesBp;
        std::optional<qint64> avgOrderBp;
        std::optional<qint64> commissionBp;
        std::optional<qint64> finesBp;
        std::optional<qint64> expensesBp;
        std::optional<qint64> grossProfitBp;
        std::optional<qint64> netBp;

        static Changes fromJson(const QJsonObject& json);
        bool operator==(const Changes&) const = default;
    };

    // One day of the series.
    struct SeriesDay
    {
        QString day;
        int ordersCount{0};
        qint64 salesMinor{0};
        qint64 commissionMinor{0};
        std::optional<qint64> costMinor;
        std::optional<qint64> expensesMinor;
        std::optional<qint64> netMinor;

        static SeriesDay fromJson(const QJsonObject& json);
        bool operator==(const SeriesDay&) const = default;
    };

    QString from;
    QString to;
    bool canSeeProfit{false};
    PeriodTotals current;
    std::optional<PeriodTotals> previous;
    // "from – to" of the previous period (an absent end reads "null").
    std::optional<QString> previousPeriod;
    std::optional<Changes> changes;
    QList<SeriesDay> series;

    static FinanceSummary fromJson(const QJsonObject& json);
    bool operator==(const FinanceSummary&) const = default;
};

} // namespace velmora
