#pragma once

#include "velmora_restaurant/stock/domain/cost_item.h"
#include "velmora_restaurant/stock/domain/stock_report.h"

#include <QList>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace velmora {

// The parts of the stock report's screen, added to its column in `language`'s texts and the theme
// of `parent`.
namespace report_cards {

// The card of the four figures: the stock's value, the waste and the stocktakes' shortage (red from
// one minor unit up) and surplus.
QWidget* summaryCard(const StockReport& report, const QString& language, QWidget* parent);
// The period's lists, each a title and a card, only those that hold lines: the most used materials,
// the daily cost with its total, the waste with its reasons, the stocktake differences; then "Meal
// cost and margin": one card per menu item (keyed "cost-" + its id), a line per size with its cost,
// price, margin and whether a price is missing. Put before the stretch that must close `column`,
// and made as the page is scrolled: a long report never holds the window.
void addLists(QVBoxLayout* column, const StockReport& report, const QList<CostItem>& costs, const QString& language,
              QWidget* parent);

} // namespace report_cards

} // namespace velmora
