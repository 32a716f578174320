#pragma once

#include "velmora_foundation/ui/bottom_sheet.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/tab_action.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class PosController;
class PrintService;

// The open tabs, or today's orders, as cards with their actions; it follows the controller, so
// the cards change as the tabs are refreshed.
class OrdersSheet : public BottomSheet
{
    Q_OBJECT
    Q_DISABLE_COPY(OrdersSheet)

public:
    using OrderCallback = std::function<void(const PosOrder&)>;
    // Runs the page's payment of an order; ends when the payment did. Must not itself be a
    // coroutine lambda with captures: let it call a named coroutine.
    using PayCallback = std::function<QCoro::Task<>(PosOrder)>;

    struct Options
    {
        // The user's role may take payments (owner, manager or cashier).
        bool mayTakePayment{false};
        // The kitchen works from printed tickets: orders are marked ready from here.
        bool printOnly{false};
        // Today's orders instead of the open tabs.
        bool today{false};
    };

    // `add` makes an open tab the one the next send adds to; `pay` runs the page's payment, after
    // which today's orders are reloaded, so the paid order no longer offers "Pay".
    OrdersSheet(QWidget* context, PosController& controller, PrintService& printService, Options options,
                OrderCallback add, PayCallback pay, const QString& languageCode);

    void rebuild();

private:
    void act(const PosOrder& order, TabAction action);

    QPointer<PosController> m_controller;
    QPointer<PrintService> m_printService;
    Options m_options;
    OrderCallback m_add;
    PayCallback m_pay;
    QLabel* m_empty{nullptr};
    QScrollArea* m_scroll{nullptr};
    QVBoxLayout* m_cards{nullptr};
};

// Opens the orders sheet over `context` (today's orders are reloaded first; nothing opens when
// `context` went away meanwhile) and completes when it closes.
QCoro::Task<> showOrdersSheet(QWidget* context, PosController& controller, bool mayTakePayment,
                              OrdersSheet::OrderCallback add, OrdersSheet::PayCallback pay, PrintService& printService,
                              bool printOnly, bool today, QString languageCode);

} // namespace velmora
