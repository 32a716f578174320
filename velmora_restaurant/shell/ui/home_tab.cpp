#include "velmora_restaurant/shell/ui/home_tab.h"

#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"

#include <array>

namespace velmora {

QString tabLabel(QStringView language, HomeTab tab)
{
    return shell_texts::tabLabels[static_cast<int>(tab)].pick(language);
}

QList<Dest> destinations(QStringView language, const DestInputs& in)
{
    const Permissions& p = in.permissions;
    const bool ownerOrManager = p.manage();
    const bool ownerManagerCashier = p.usePos();
    QList<Dest> dests;
    auto add = [&](HomeTab tab) { dests.append(Dest{tab, tabLabel(language, tab), in.badges.value(tab)}); };
    const auto offered = [&in](HomeTab tab) { return in.offered.contains(tab); };
    if (offered(HomeTab::pos) && (in.wide || !ownerOrManager))
        add(HomeTab::pos);
    add(HomeTab::orders);
    if (offered(HomeTab::tables) && (in.wide || !ownerManagerCashier))
        add(HomeTab::tables);
    if (p.editMenu())
        add(HomeTab::menu);
    if (p.viewStock())
        add(HomeTab::inventory);
    if (in.wide && ownerOrManager) {
        add(HomeTab::customers);
        add(HomeTab::staff);
    }
    if (offered(HomeTab::kitchen) && (in.wide || !ownerOrManager))
        add(HomeTab::kitchen);
    if (ownerOrManager)
        add(HomeTab::reports);
    add(HomeTab::more);
    return dests;
}

QList<Dest> sidebarOrder(const QList<Dest>& dests)
{
    static constexpr std::array kOrder{HomeTab::orders,    HomeTab::pos,     HomeTab::tables, HomeTab::menu,
                                       HomeTab::inventory, HomeTab::kitchen, HomeTab::staff,  HomeTab::customers,
                                       HomeTab::reports,   HomeTab::more};
    QList<Dest> ordered;
    for (HomeTab tab : kOrder) {
        if (const auto at = indexOf(dests, tab))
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
