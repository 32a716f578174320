/*
 * Shows the day's sales, orders, preparation time and rating, and the low stock, as a row of
 * tiles. The tiles are made once with empty texts, and set fills them again on each call. The
 * static text functions turn the optional summary into what a tile displays, so the same wording
 * can be had without the widget.
 */
#include "velmora_restaurant/orders/ui/orders_figures.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/orders/l10n/orders_texts.h"
#include "velmora_restaurant/shop/ui/desk_kpi.h"

#include <QHBoxLayout>
#include <QStringList>

namespace velmora {

namespace {

// Marks a figure that is not known, as distinct from a real zero: no orders yet reads 0, no
// summary reads as the dash.
const QString kMissing = QStringLiteral("—");

} // namespace

OrdersFigures::OrdersFigures(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orders-figures"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_sales = new DeskKpi({}, {}, QStringLiteral("sales-today"), false, this);
    m_orders = new DeskKpi({}, {}, QStringLiteral("ind-orders"), false, this);
    m_prep = new DeskKpi({}, {}, QStringLiteral("ind-prep"), false, this);
    m_rating = new DeskKpi({}, {}, QStringLiteral("ind-rating"), false, this);
    m_lowStock = new DeskKpi({}, {}, QStringLiteral("ind-low-stock"), true, this);
    // Equal stretch shares the row evenly among the visible tiles.
    for (DeskKpi* tile : {m_sales, m_orders, m_prep, m_rating, m_lowStock})
        row->addWidget(tile, 1);
}

QString OrdersFigures::salesText(const QString& language, const std::optional<TodaySummary>& today)
{
    return today ? money(language, today->salesMinor) : kMissing;
}

QString OrdersFigures::ordersText(const std::optional<TodaySummary>& today)
{
    return today ? ltrIsolate(QString::number(today->ordersCount)) : kMissing;
}

QString OrdersFigures::prepText(const QString& language, const std::optional<TodaySummary>& today)
{
    // The summary may exist without an average, so both levels are checked before the value is
    // read.
    if (!today || !today->avgPrepMinutes)
        return kMissing;
    // Only the number is isolated; the suffix stays outside and follows the direction of its
    // language.
    return ltrIsolate(QString::number(*today->avgPrepMinutes)) + words::minutesSuffix.pick(language);
}

QString OrdersFigures::ratingText(const std::optional<TodaySummary>& today)
{
    if (!today || !today->rating)
        return kMissing;
    // One decimal is kept at all times: 4.68 reads 4.7 and 5 reads 5.0.
    return ltrIsolate(QString::number(*today->rating, 'f', 1));
}

void OrdersFigures::set(const QString& language, const std::optional<TodaySummary>& today,
                        const QList<LowStockItem>& lowStock)
{
    m_sales->setLabel(orders_texts::sales.pick(language));
    m_sales->setValue(salesText(language, today));
    m_orders->setLabel(orders_texts::ordersToday.pick(language));
    m_orders->setValue(ordersText(today));
    m_prep->setLabel(orders_texts::averagePrep.pick(language));
    m_prep->setValue(prepText(language, today));
    m_rating->setLabel(orders_texts::rating.pick(language));
    m_rating->setValue(ratingText(today));
    // A hidden tile takes no room, so the other four widen. Its old names stay in it unseen and
    // are replaced in the same call that shows it again.
    m_lowStock->setVisible(!lowStock.isEmpty());
    if (!lowStock.isEmpty()) {
        QStringList names;
        for (const LowStockItem& item : lowStock)
            names << item.name;
        m_lowStock->setLabel(orders_texts::lowStock.pick(language));
        m_lowStock->setNames(names, listSep(language));
    }
}

} // namespace velmora
