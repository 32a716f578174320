#pragma once

#include "velmora_restaurant/finance/domain/channels.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The figures of one period of the finance summary ("current" or "previous"). Money in minor
// units; margins in basis points; none where the platform sent nothing (the figure is hidden from
// this user, or cannot be computed).
struct PeriodTotals
{
    // The cost of materials: "ESTIMATE" from recipes, any other status from stock movements,
    // "NONE" when it is not calculated.
    struct CostInfo
    {
        QString status{QStringLiteral("NONE")};
        std::optional<qint64> minor;
        bool partial{false};

        bool isEstimate() const { return status == u"ESTIMATE"; }
        static CostInfo fromJson(const QJsonObject& json);
        bool operator==(const CostInfo&) const = default;
    };

    // One category's share of the manual expenses.
    struct ExpenseSlice
    {
        QString category{QStringLiteral("OTHER")};
        qint64 amountMinor{0};

        static ExpenseSlice fromJson(const QJsonObject& json);
        bool operator==(const ExpenseSlice&) const = default;
    };

    int ordersCount{0};
    qint64 salesMinor{0};
    std::optional<qint64> avgOrderMinor;
    qint64 grossSalesMinor{0};
    qint64 discountsMinor{0};
    Channels channels;
    qint64 ownDeliveryFeesMinor{0};
    int ownDeliveryOrders{0};
    qint64 commissionMinor{0};
    int commissionEstimatedOrders{0};
    qint64 finesMinor{0};
    int finesCount{0};
    CostInfo cost;
    std::optional<qint64> expensesMinor;
    // Present only when the platform sent the list (an empty list stays an empty list).
    std::optional<QList<ExpenseSlice>> expensesByCategory;
    std::optional<qint64> grossProfitMinor;
    std::optional<qint64> netMinor;
    std::optional<qint64> grossMarginBp;
    std::optional<qint64> netMarginBp;

    // The empty object gives zeros and nones; a member of the wrong type fails (JsonReadError).
    static PeriodTotals fromJson(const QJsonObject& json);
    bool operator==(const PeriodTotals&) const = default;
};

} // namespace velmora
