#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/tasks/shared_operation.h"
#include "velmora_restaurant/counter/domain/cart.h"
#include "velmora_restaurant/counter/domain/cart_send.h"
#include "velmora_restaurant/counter/domain/pending_op.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/set_aside_cart.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace velmora {

class PosConnection;
class PosQueueSync;

// The sale being made at the counter: the cart, the open tab it is for, its send (queued or
// direct), the carts sent directly that wait apart for their answer or came back, and payments.
// See PosController::send() for how a send ends.
class PosSale : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosSale)

public:
    // `link` and `queue` must outlive it; `answerWait`: how long a send or payment waits for the
    // platform's answer before the counter goes on without it.
    PosSale(PosConnection& link, PosQueueSync& queue, std::chrono::milliseconds answerWait, QObject* parent = nullptr);

    const Cart& cart() const { return m_cart; }
    const std::optional<PosOrder>& activeTab() const { return m_activeTab; }
    const QList<SetAsideCart>& setAside() const { return m_setAside; }

    void addLine(const CartLine& line);
    // The line of the same signature: below 1 it goes, above 99 it stays at 99.
    void changeQuantity(const CartLine& line, int delta);
    void clearCart();
    void toggleRush();
    void setNote(const QString& text);
    void setGuest(const QString& text);
    void setTable(const QString& text);
    void setType(const QString& type);
    void setDiscount(std::optional<DiscountDraft> discount);
    bool cartReady() const;

    void openTab(const PosOrder& order);
    void closeTab();
    // The open tabs came again: the chosen one follows them, or goes when it is no longer open.
    // Whether it changed; tells no one.
    bool followTabs(const QList<PosOrder>& tabs);
    // Empties the cart and drops the chosen tab without telling anyone.
    void empty();
    // Takes a held cart into the emptied cart, its names and prices from `menu`; the number of its
    // lines the menu no longer has. Tells no one; throws what reading it throws.
    int takeHeld(const QJsonObject& held, const QList<MenuItem>& menu);

    // `openTabs`: the open tabs as the counter last loaded them (a table cart whose table has one
    // becomes an addition to it).
    QCoro::Task<CartSend> send(QList<PosOrder> openTabs, std::optional<QString> managerPin);
    bool waitsFor(const QString& key) const;
    void stopWaiting(const QString& key);
    bool takeBack(const QString& key);
    bool canTakeBack() const;

    // `payments` as the payment dialog builds them. The order, or none when saved to be sent later.
    QCoro::Task<std::optional<PosOrder>> pay(PosOrder order, QJsonArray payments);

Q_SIGNALS:
    void cameBack(const QString& key, const velmora::ActionFailure& failure);
    void setAsideTaken(const QString& key, const velmora::PosOrder& order);

private:
    // A cart sent directly: its answer within the short wait, else the cart set aside.
    QCoro::Task<CartSend> sendAnswered(PendingOp op, SetAsideCart sent, std::optional<StoreProblem> notSaved);
    QList<SetAsideCart>::iterator findSetAside(const QString& key);
    // Ends a set-aside cart's wait when its answer comes after the short wait.
    QCoro::Task<> settleSetAside(QString key, SharedOperation<PosOrder> sending);
    // What the answer of a set-aside cart's send did to it.
    enum class Settled {
        // Taken while the cart waited: it goes.
        taken,
        // Refused while the cart waited: it came back into the cart.
        back,
        // It stays set aside (came back beside the next customer's cart), or the cashier had
        // stopped waiting for it.
        left,
    };
    // Ends the wait of the set-aside cart of `key` with its send's answer: taken without `failure`.
    Settled settle(const QString& key, const std::optional<ActionFailure>& failure);
    // A set-aside cart no longer waits (`failure`: why): back into the cart when that is untouched
    // (true), else left set aside to be taken back.
    bool comeBack(QList<SetAsideCart>::iterator found, std::optional<ActionFailure> failure);
    // The cart is as the send of `sent` left it: nothing of a next customer in it.
    bool untouchedSince(const SetAsideCart& sent) const;
    void putBack(const SetAsideCart& sent);
    // The key of a send of the cart: the kept one while the cart is as it came back, else a new one.
    QString keyFor(const std::optional<PosOrder>& target);

    PosConnection& m_link;
    PosQueueSync& m_queue;
    std::chrono::milliseconds m_answerWait;
    Cart m_cart;
    std::optional<PosOrder> m_activeTab;
    QList<SetAsideCart> m_setAside;
    // The key of a sale that came back into the cart without a refusal, with the cart and tab it
    // was for.
    struct KeptKey
    {
        QString key;
        Cart cart;
        std::optional<QString> tabId;
    };
    std::optional<KeptKey> m_keptKey;
};

} // namespace velmora
