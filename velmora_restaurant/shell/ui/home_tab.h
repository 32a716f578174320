#pragma once

#include "velmora_foundation/core/restaurant/permissions.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// The tabs of the home, in the order of their pages.
enum class HomeTab { orders, tables, menu, inventory, reports, more, customers, staff, pos, kitchen };

inline constexpr int kHomeTabCount = 10;

// "orders", "tables", ...: the tab's part of the navigation items' test keys.
QString toName(HomeTab tab);
// The tab's label in the language.
QString tabLabel(QStringView language, HomeTab tab);

// One tab the navigation shows: the tab, its label and its badge (0 = none).
struct Dest
{
    HomeTab tab{HomeTab::orders};
    QString label;
    int badge{0};

    bool operator==(const Dest&) const = default;
};

// What decides which tabs a user sees.
struct DestInputs
{
    bool wide{false};
    Permissions permissions;
    bool hasCounter{false};
    bool hasTablesOrBoard{false};
    bool hasKitchen{false};
    bool kitchenPrintOnly{false};
    int pendingOrders{0};
    int kitchenArrivals{0};
};

// The visible tabs, in navigation order.
QList<Dest> destinations(QStringView language, const DestInputs& in);

// Where the sidebar lists the tabs it is given (an order of its own).
QList<Dest> sidebarOrder(const QList<Dest>& dests);

// The position of `tab` among `dests`, or none.
std::optional<int> indexOf(const QList<Dest>& dests, HomeTab tab);

} // namespace velmora
