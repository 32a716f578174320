#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/domain/pending_op.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/state/pos_sale_flow.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class CustomerDisplayPublisher;
class LocaleController;
class PosBanners;
class PosCartBar;
class PosCartPanel;
class PosCartSheet;
class PosController;
class PosMenuArea;
class PosPrintPrefs;
class PosTopBar;
class PrintService;

// The cashier's screen, the home's counter tab: the top bar, the connection and outbox strips, the
// menu with its search, categories and tiles, and the cart (from 900 pixels on a panel the page's
// full height beside them, else a bar that opens it as a sheet). Everything it shows comes from the counter controller
// and is rebuilt in place when the controller, the print switches, the language or the theme change:
// typed text and focus stay.
//
// It starts what its buttons and keys ask: sending the cart, paying the order and holding the cart
// (the counter's sale flow, PosSaleFlow, whose questions its dialogs answer while the page lives,
// and which tells it how sends ended), the discount, the sheets and dialogs of the top bar; and
// when an operation reaches the platform it confirms the sale and prints its kitchen ticket. A send
// or a hold runs once at a time: its buttons and keys are off until it ends, which for a send is
// within the counter's short wait for the platform (a send that needs the answer waits set aside,
// in its strip, and the sale flow goes on with it when the answer comes).
//
// Keys, each alone (no Ctrl, Shift, Alt or Meta), on press and repeat, while no dialog is on top:
// F1 the shortcuts, F2 the search field, F6 hold, F7 discount, F8 send, F9 send and pay, Esc empties
// the search. Test keys: "pos-page", "pos-loading" and those of its parts.
class PosPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosPage)

public:
    // From this window width on the cart stands beside the menu.
    static constexpr int wideFrom = 900;

    struct Inputs
    {
        // The kitchen works from printed tickets: every sale prints its kitchen ticket.
        bool printOnly{false};
        // All four must outlive the page.
        PosController* controller{nullptr};
        // The steps of a sale over `controller`: the manager's approval, the payment, the receipt
        // and the display, or the hold.
        PosSaleFlow* sale{nullptr};
        PrintService* printService{nullptr};
        PosPrintPrefs* printPrefs{nullptr};
        // Owner, manager or cashier.
        bool canTakePayment{false};
        // Owner or manager.
        bool isManager{false};
        // Opens the counter and kitchen settings.
        std::function<void()> onOpenSettings;
        // The restaurant's name in the interface language.
        QString restaurantName;
    };

    PosPage(Inputs inputs, LocaleController* locale, QWidget* parent = nullptr);
    ~PosPage() override;

    void rebuild();
    void setRestaurantName(const QString& name);

    bool isWideLayout() const { return m_wide; }
    // A send (with or without payment) or a hold waits for the platform.
    bool sending() const;
    bool holding() const;
    QString language() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // ---- actions ----
    void send(bool thenPay);
    void hold();
    QCoro::Task<> holdCart();
    void discount();
    QCoro::Task<> askCartDiscount();
    void openOrders(bool today);
    void openHolds();
    void openDisplay();
    void openShortcuts();
    void openShift();
    void moveCash();
    QCoro::Task<> closeShift();
    void openZReport();
    void onSynced(const velmora::PendingOp& op, const velmora::PosOrder& order);
    void addItem(const velmora::MenuItem& item);
    QCoro::Task<> composeLine(MenuItem item);
    void openCartSheet();
    void clearSearch();
    void searchFor(const QString& code);
    void publishDisplay();

    void snack(const QString& text);
    // How a send ended, for the cashier.
    void tell(const PosSaleFlow::Sent& sent);
    QString failText(const ActionFailure& failure) const;
    bool printOnly() const;
    void rebuildPanel(PosCartPanel& panel);
    // Only the menu follows a search or a category: the bar, the strips and the cart stay as they are.
    void rebuildMenu();

    Inputs m_inputs;
    PosController& m_controller;
    QPointer<LocaleController> m_locale;
    // What the customer sees of this counter.
    std::unique_ptr<CustomerDisplayPublisher> m_display;
    PosSaleFlow& m_sale;
    // Why a cart came back while another tab was shown: told when the counter shows again.
    std::optional<ActionFailure> m_untoldRefusal;
    bool m_wide{true};
    bool m_rebuilding{false};

    PosTopBar* m_topBar{nullptr};
    PosBanners* m_banners{nullptr};
    QStackedWidget* m_body{nullptr};
    QLabel* m_loading{nullptr};
    PosMenuArea* m_menu{nullptr};
    QVBoxLayout* m_side{nullptr};
    PosCartPanel* m_panel{nullptr};
    QHBoxLayout* m_barHolder{nullptr};
    PosCartBar* m_cartBar{nullptr};
    QPointer<PosCartSheet> m_sheet;
};

} // namespace velmora
