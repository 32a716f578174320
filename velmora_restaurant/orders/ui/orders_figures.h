#pragma once

#include "velmora_restaurant/shop/domain/today_summary.h"
#include "velmora_restaurant/shop/ui/low_stock_alert.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace velmora {

class DeskKpi;

// The wide board's row of today's figures in tiles of equal width: sales ("sales-today"), orders
// ("ind-orders"), average preparation ("ind-prep") and rating ("ind-rating"), "—" for a figure not
// known; then, only with low-stock items, a highlighted tile naming them.
class OrdersFigures : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OrdersFigures)

public:
    explicit OrdersFigures(QWidget* parent = nullptr);

    void set(const QString& language, const std::optional<TodaySummary>& today, const QList<LowStockItem>& lowStock);

    // The texts of the four figures, "—" where unknown.
    static QString salesText(const QString& language, const std::optional<TodaySummary>& today);
    static QString ordersText(const std::optional<TodaySummary>& today);
    static QString prepText(const QString& language, const std::optional<TodaySummary>& today);
    static QString ratingText(const std::optional<TodaySummary>& today);

private:
    DeskKpi* m_sales{nullptr};
    DeskKpi* m_orders{nullptr};
    DeskKpi* m_prep{nullptr};
    DeskKpi* m_rating{nullptr};
    DeskKpi* m_lowStock{nullptr};
};

} // namespace velmora
