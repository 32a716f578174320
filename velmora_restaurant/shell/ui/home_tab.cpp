/*
 * Turns the registered feature tabs into the list the navigation shows. destinations() filters
 * them by each tab's own rule and gives them a label and a badge; sidebarOrder() only reorders
 * such a list, so a tab left out by the first stays out of the sidebar too.
 */
#include "velmora_restaurant/shell/ui/home_tab.h"

#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/shell/ui/home_features.h"

#include <algorithm>

namespace velmora {

namespace {

// The home's tabs by their place in one navigation.
QList<const FeatureTab*> byPlace(int FeatureTab::*place)
{
    QList<const FeatureTab*> tabs;
    for (const FeatureTab& tab : homeTabs())
        tabs.append(&tab);
    // Stable, so tabs with the same place keep their order from homeTabs().
    std::stable_sort(tabs.begin(), tabs.end(),
                     [place](const FeatureTab* a, const FeatureTab* b) { return a->*place < b->*place; });
    return tabs;
}

} // namespace

QList<Dest> destinations(QStringView language, const DestInputs& in)
{
    QList<Dest> dests;
    for (const FeatureTab* tab : byPlace(&FeatureTab::rank)) {
        const TabFit fit{in.wide, in.permissions, in.offered.contains(tab->tab)};
        if (tab->fits && !tab->fits(fit))
            continue;
        // A tab without a label table shows its own name, and one with no entry in the badges gets
        // 0, which means no badge.
        dests.append(
            Dest{tab->tab, tab->label ? tab->label->pick(language) : toName(tab->tab), in.badges.value(tab->tab)});
    }
    return dests;
}

QList<Dest> sidebarOrder(const QList<Dest>& dests)
{
    QList<Dest> ordered;
    for (const FeatureTab* tab : byPlace(&FeatureTab::sideRank)) {
        if (const auto at = indexOf(dests, tab->tab))
            ordered.append(dests[*at]);
    }
    return ordered;
}

std::optional<int> indexOf(const QList<Dest>& dests, HomeTab tab)
{
    for (int i = 0; i < dests.size(); ++i) {
        if (dests[i].tab == tab)
            return i;
    }
    return std::nullopt;
}

} // namespace velmora
