#pragma once

#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/state/order_answer_flow.h"

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class OrdersController;

// The buttons that move one order on: accept or reject a new order; extend the preparation or
// mark it ready; send out and deliver with the restaurant's own driver; hand a pickup or table
// order to the customer. Every button of the order is disabled while an action on it runs. The
// groups of buttons are made the first time an order needs them, so a board of many cards stays
// light.
class OrderActions : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OrderActions)

public:
    // What the actions offer an order, by its status, type, driver and the user's roles.
    enum class Offer { none, answer, prepare, ownOut, ownDelivered, complete };

    // `orders` must outlive the view. `compact`: the short labels and lower buttons of the desk
    // layout's cards. A button's size is its style sheet class: a card whose layout changes makes
    // its actions again.
    OrderActions(OrdersController& orders, bool compact, QWidget* parent = nullptr);

    bool compact() const { return m_compact; }
    // For a screen that shows one order as it moves on (its detail): once the order is past its
    // answer, the actions keep the room of the preparation row and of the main action, so that what
    // follows Ready takes Ready's place and nothing above them moves.
    void keepRoomAcrossStates() { m_keepsRoom = true; }
    void setOrder(const Order& order, const QString& language);
    Offer offer() const { return m_offer; }
    // The buttons now shown stand where those of `before` stood: when that offered another step,
    // they ignore presses a moment (SwapGuard), so the second click of a double-click on Ready is
    // not taken for a hand-over, nor one on Out for delivery for Delivered.
    void takePlaceOf(Offer before);

    static Offer offerFor(const Order& order, const OrdersController& orders);

private:
    void ensureAnswer();
    void ensurePrepare();
    // A button of the style sheet variant `Compact` or `Regular`, as the actions are.
    template <class Compact, class Regular> QPushButton* sized();
    // The button of one offer, made of its variant the first time.
    template <class Compact, class Regular> QPushButton* ensureSingle(QPushButton*& button);
    void addSingle(QPushButton* made);
    // Names the order in the titles of the dialogs it opens.
    QString heading() const;
    OrderAnswerFlow answerFlow();
    void acceptOrder();
    void rejectOrder();
    void run(Offer offer);
    void extend(int minutes);

    OrdersController& m_orders;
    const bool m_compact;
    bool m_keepsRoom{false};
    Order m_order;
    QString m_language;
    Offer m_offer{Offer::none};
    QVBoxLayout* m_column{nullptr};

    // Accept and reject side by side: a row of the column, not a widget of its own.
    QHBoxLayout* m_answer{nullptr};
    QPushButton* m_accept{nullptr};
    QPushButton* m_reject{nullptr};
    QWidget* m_prepare{nullptr};
    QLabel* m_extendTitle{nullptr};
    QPushButton* m_extend5{nullptr};
    QPushButton* m_extend10{nullptr};
    QPushButton* m_ready{nullptr};
    QPushButton* m_ownOut{nullptr};
    QPushButton* m_ownDelivered{nullptr};
    QPushButton* m_complete{nullptr};
};

} // namespace velmora
