#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/domain/pay_result.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/state/with_approval.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

class CustomerDisplayPublisher;
class PosController;
class PosPrintPrefs;
class PrintService;

// A sale at the counter, from the cashier's send to the paid screen: the cart sent, with a
// manager's PIN asked for as long as the platform wants one; for "send and pay", the payment of the
// order the platform made; and once an order is paid in full, the thank-you on the customer display,
// its receipt printed when this computer prints receipts by itself, then the paid screen, which can
// print it again. Or the cart held under a label for later. The cashier's screen answers the
// questions and shows what the flow hands it.
//
// The flow lives as long as the counter; the cashier's screen comes and goes (a page made again
// takes the place of the one before). A screen attaches while it lives and detaches as it goes:
// nothing of it is called after that, and a question it left open ends as if left.
//
// A send that waits set aside for the platform's answer goes on when the answer comes: a request for
// a manager's approval asks the PIN then, and "send and pay" keeps its payment through the wait and
// the approval, taking it once the platform made the order. When the screen cannot ask at that
// moment, the cashier is told why the cart came back, or that the order waits in the open tabs to be
// paid; without a screen, the next screen that attaches tells it.
class PosSaleFlow : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosSaleFlow)

public:
    // What the cashier is told when a send ended.
    struct Sent
    {
        // The platform refused the sale for another reason than a manager's approval.
        std::optional<ActionFailure> refused{};
        // Kept on this computer, to be sent later.
        bool saved{false};
        // "Send and pay" took no payment: the order is to be paid from the open tabs (once it is
        // sent, when it was saved).
        bool unpaid{false};
        // The number of the order the platform made, when the send ended after the cashier's.
        std::optional<qint64> number{};
    };

    // What the cashier's screen asks and shows.
    struct Screen
    {
        ManagerPinQuestion managerPin;
        // The payment of the order: what was paid, none when it was left without a payment.
        std::function<QCoro::Task<std::optional<PayResult>>(PosOrder order)> payment;
        // The order paid in full and the change to hand back, shown until the cashier closes it;
        // `printAgain` prints its receipt once more.
        std::function<QCoro::Task<>(PosOrder order, qint64 changeMinor, std::function<void()> printAgain)> paid;
        // The label a held cart goes under; none when the question was left.
        std::function<QCoro::Task<std::optional<QString>>()> holdLabel;
        // The screen can ask a question now: it is shown, and no dialog stands over it. Without it,
        // always.
        std::function<bool()> canAsk;
        // Tells the cashier how a send ended, when there is something to tell.
        std::function<void(Sent sent)> tell;
        // What the customer sees of this counter; none: nothing is shown there.
        QPointer<CustomerDisplayPublisher> display;
    };

    // `controller` must outlive the flow. Without a print service nothing prints; without the print
    // switches the receipt prints only when asked.
    PosSaleFlow(PosController& controller, PrintService* printService, PosPrintPrefs* printPrefs,
                QObject* parent = nullptr);

    // `page`'s screen answers the questions from now on, in place of the one before; what waited
    // to be told while no screen was there is told to it once the event loop turns.
    void attach(const QObject* page, Screen screen);
    // `page` goes: nothing of its screen is called any more. The screen of another page stays.
    void detach(const QObject* page);

    // A send waits for the platform or for a manager's PIN: one runs at a time.
    bool sending() const { return m_sending; }
    // A hold waits for the platform: one runs at a time.
    bool holding() const { return m_holding; }
    // A payment is being taken, from its dialog to the paid screen.
    bool paying() const { return m_paying; }

    // Sends the cart, then with `thenPay` takes the payment of the order the platform made. With
    // `refused`, the platform already asked for a manager: the PIN is asked for first. Tells nothing
    // while another send runs, or when the sale waits set aside for the platform's answer: the flow
    // goes on with it when the answer comes. Without a screen, no PIN is asked and the order made
    // for "send and pay" is left to the open tabs.
    QCoro::Task<Sent> send(bool thenPay, std::optional<ActionFailure> refused = std::nullopt);
    // The same, and its end is told on the screen (or kept for the next one).
    QCoro::Task<> sendAndTell(bool thenPay, std::optional<ActionFailure> refused = std::nullopt);
    // Takes a payment of `order` on the screen (none without one) and, when it pays the order in
    // full, ends the sale.
    QCoro::Task<> pay(PosOrder order);
    // Asks the label, then holds the cart under it: the platform's refusal, to be told, or none.
    // Without a screen nothing is held.
    QCoro::Task<std::optional<ActionFailure>> hold();

Q_SIGNALS:
    // sending() or holding() changed.
    void changed();

private:
    // Marks a step busy in `flag` until the guard returned goes, however the step ends, while the
    // flow lives.
    [[nodiscard]] QScopeGuard<std::function<void()>> busyWhile(bool& flag);
    // The screen attached now, or none.
    const Screen* screen() const;
    // The screen is free for a question of the flow: nothing of the flow asks, and no dialog is up.
    bool canAsk() const;
    // The manager's PIN, asked on the screen attached when the platform wants it: none without one.
    QCoro::Task<std::optional<QString>> askManagerPin(bool wrongPin);
    // A set-aside send came back refused: the approval goes on, else the cashier is told why.
    void onCameBack(const QString& key, const ActionFailure& failure);
    // A set-aside send was taken: the payment it was sent with is taken now, or left and told.
    void onTaken(const QString& key, const PosOrder& order);
    void tell(Sent sent);
    // Tells the screen attached now what waited for one.
    void tellKept();

    PosController& m_controller;
    QPointer<PrintService> m_printService;
    QPointer<PosPrintPrefs> m_printPrefs;
    // The page whose screen is attached; its screen is called only while it lives.
    QPointer<const QObject> m_page;
    Screen m_screen;
    // What was to be told while no screen was attached.
    QList<Sent> m_kept;
    bool m_sending{false};
    bool m_holding{false};
    bool m_paying{false};
    // The keys of set-aside sends whose order is to be paid once the platform made it.
    QSet<QString> m_payAfter;
};

} // namespace velmora
