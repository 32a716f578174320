#pragma once

#include "velmora_restaurant/orders/domain/order_codes.h"
#include "velmora_restaurant/orders/domain/reject_reason.h"
#include "velmora_restaurant/orders/state/orders_error.h"

#include <QString>

#include <optional>

namespace velmora {

class AppL10n;
struct Order;

// The small texts every order screen shares (board, cards, detail, history, receipts), in the
// language of `l10n`.

// The name of a status code ("PLACED", "ACCEPTED", ...); a code this program does not know comes
// back unchanged.
QString statusLabel(const AppL10n& l10n, const QString& statusCode);
// "Wallet" for the platform wallet, "Cash" for everything else.
QString payLabel(const AppL10n& l10n, PaymentMethod method);
QString rejectReasonLabelFor(const AppL10n& l10n, RejectReason reason);
// The sentence of an orders error; the empty text for none.
QString ordersErrorText(const AppL10n& l10n, OrdersError error);

// The type's name; for a table order with a table label, followed by " — Table " and the label.
QString typeDetail(const AppL10n& l10n, const Order& order);

// Names one order where a dialog asks something about it: "Order #5009 · Karim · 2 500,00 DA", with
// who it is for (the customer's name, else the guest's, else the table of a table order) and the
// total (`withTotal`: the user's roles see money), numbers and names isolated inside Arabic.
QString orderHeading(const AppL10n& l10n, const Order& order, bool withTotal);
// The same from its parts, for orders known by their number only (the table board's); `who` and
// `totalMinor` are left out when none.
QString orderHeading(const AppL10n& l10n, const QString& number, const std::optional<QString>& who,
                     std::optional<qint64> totalMinor);
// The title of a dialog about one order: what it asks, then on a line of its own the order's heading
// (when given).
QString orderDialogTitle(const QString& title, const QString& heading);

// Where the delivery of `order` stands, as one line (the driver line of cards and the detail).
QString driverLineText(const AppL10n& l10n, const Order& order);
// The heading of the no-driver banner.
QString noDriverText(const AppL10n& l10n, const Order& order);
// A delivery of the platform's drivers that found no driver while it is accepted or ready: its card
// offers to search again.
bool needsDriverRetry(const Order& order);

} // namespace velmora
