/*
 * Decides which buttons an order card shows and gives each action its code. tabActions only
 * appends, so the order of its tests is the order of the buttons.
 */
#include "velmora_restaurant/counter/domain/tab_action.h"

#include "velmora_restaurant/counter/domain/pos_order.h"

namespace velmora {

QString toCode(TabAction action)
{
    switch (action) {
    case TabAction::add:
        return QStringLiteral("add");
    case TabAction::pay:
        return QStringLiteral("pay");
    case TabAction::ready:
        return QStringLiteral("ready");
    case TabAction::reprint:
        return QStringLiteral("reprint");
    case TabAction::kitchen:
        return QStringLiteral("kitchen");
    case TabAction::cancel:
        return QStringLiteral("cancel");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QList<TabAction> tabActions(const PosOrder& order, bool mayTakePayment, bool printOnly)
{
    QList<TabAction> actions;
    if (order.isOpen())
        actions.append(TabAction::add);
    // An open order with nothing left to pay keeps add but has no pay.
    if (order.isOpen() && mayTakePayment && order.dueMinor > 0)
        actions.append(TabAction::pay);
    // This test looks at the ACCEPTED status itself and does not ask whether the order is open.
    if (printOnly && mayTakePayment && order.status == u"ACCEPTED")
        actions.append(TabAction::ready);
    actions.append(TabAction::reprint);
    actions.append(TabAction::kitchen);
    if (!order.isCancelled())
        actions.append(TabAction::cancel);
    return actions;
}

} // namespace velmora
