#pragma once

#include "velmora_foundation/core/app/home_tab.h"
#include "velmora_foundation/core/restaurant/permissions.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// One tab the navigation shows: the tab, its label and its badge (0 = none).
struct Dest
{
    HomeTab tab{};
    QString label;
    int badge{0};

    bool operator==(const Dest&) const = default;
};

// What decides which tabs a user sees.
struct DestInputs
{
    bool wide{false};
    Permissions permissions;
    // The tabs whose feature has something to show in this restaurant now (the counter, the
    // tables, the kitchen display); the others follow the roles alone.
    QList<HomeTab> offered;
    // The counts on the tabs' items (the pending orders, the kitchen's arrivals).
    QMap<HomeTab, int> badges;
};

// The visible tabs of the home, in navigation order: each as its feature's rules say.
QList<Dest> destinations(QStringView language, const DestInputs& in);

// Where the sidebar lists the tabs it is given (an order of its own).
QList<Dest> sidebarOrder(const QList<Dest>& dests);

// The position of `tab` among `dests`, or none.
std::optional<int> indexOf(const QList<Dest>& dests, HomeTab tab);

} // namespace velmora
