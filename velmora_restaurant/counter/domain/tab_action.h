#pragma once

#include <QList>
#include <QString>

namespace velmora {

struct PosOrder;

// What an order card of the orders sheet offers, in the order the buttons stand.
enum class TabAction { add, pay, ready, reprint, kitchen, cancel };

// "add", "pay", "ready", "reprint", "kitchen", "cancel": the middle of a button's key.
QString toCode(TabAction action);

// The actions `order` offers: addition and payment only while it is open (payment for a user who
// may take payments and while something is due), "ready" only where the kitchen works from printed
// tickets and the order is still being prepared, reprints always, cancelling unless it is
// cancelled already.
QList<TabAction> tabActions(const PosOrder& order, bool mayTakePayment, bool printOnly);

} // namespace velmora
