#pragma once

#include "velmora_restaurant/menu/domain/stock_item.h"

#include <QJsonObject>
#include <QList>

namespace velmora {

// How many tracked items are low and how many are out.
struct StockSummary
{
    int low{0};
    int out{0};

    bool operator==(const StockSummary&) const = default;
};

// The restaurant's stock list: every menu item in the platform's order, and the summary.
struct StockList
{
    QList<StockItem> items;
    StockSummary summary;

    // Items absent or null give an empty list; a summary that is not an object gives 0 and 0.
    // Throws JsonReadError for an item it cannot read.
    static StockList fromJson(const QJsonObject& json);

    bool operator==(const StockList&) const = default;
};

} // namespace velmora
