#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/ui/order_actions.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class SecondTicker;

class LocaleController;
class OrdersController;

// Everything about one order on a screen of its own: status chips, timing, the people involved,
// address and note, every line, the money breakdown, the controller's error, a reprint of the
// receipt and the order's action buttons.
//
// Live mode (no snapshot): follows the orders controller and shows each poll's version of the
// order; it closes itself once the order leaves the live list. History mode (a snapshot from the
// order history): shows the snapshot as it is, without actions or adjustments.
class OrderDetailScreen : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(OrderDetailScreen)

public:
    // Makes the button that reports the customer of a completed delivery (the complaint feature
    // installs it at start); it gets the history snapshot and returns none once the order is past
    // its complaint window. Offered only in history mode, for completed deliveries, to owners and
    // managers (or users without roles).
    using ComplaintButtonFactory =
        std::function<QWidget*(OrdersController& orders, const Order& order, QWidget* parent)>;
    static void setComplaintButtonFactory(ComplaintButtonFactory factory);

    // `orders` and `locale` must outlive the screen.
    OrderDetailScreen(OrdersController& orders, LocaleController& locale, QString orderId,
                      std::optional<Order> snapshot = std::nullopt, QWidget* parent = nullptr);
    ~OrderDetailScreen() override;

    bool isHistory() const { return m_snapshot.has_value(); }
    const QString& orderId() const { return m_orderId; }

    // Shows the controller's current state (called on each of its changes).
    void rebuild();

private:
    struct Shown;

    void fill(const Order& order);
    void openReceipt();
    void closeGone();

    OrdersController& m_orders;
    LocaleController& m_locale;
    QString m_orderId;
    std::optional<Order> m_snapshot;
    std::unique_ptr<Shown> m_shown;
    // What the actions shown last offered.
    std::optional<OrderActions::Offer> m_shownOffer;
    bool m_closing{false};

    QScrollArea* m_scroll{nullptr};
    QWidget* m_body{nullptr};
    // The tick of the preparation timer.
    SecondTicker* m_ticker{nullptr};
};

} // namespace velmora
