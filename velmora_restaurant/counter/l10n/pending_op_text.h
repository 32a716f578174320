#pragma once

#include "velmora_restaurant/counter/domain/pending_op.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QString>

namespace velmora {

// What the cashier knows an operation by, isolated for a text: "#" and an order number, a table or
// call-out name, or the order type of a pickup without a name.
QString pendingOpName(const QString& label, const QString& language);

// Why a waiting operation's last attempt failed, in the cashier's words: the code the answer
// carried ("UNAVAILABLE", "HTTP_500") means nothing to them.
QString pendingOpError(const PosStrings& strings, const PendingOp& op);

// A waiting operation that keeps failing: since when, why, and what it is ("sync_stuck").
QString stuckOpText(const PosStrings& strings, const PendingOp& op, const QString& language);

} // namespace velmora
