#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/orders/domain/order.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QToolButton;
class QVBoxLayout;

namespace velmora {

class CardFooter;
class CardHeader;
class ElidedText;
class LocaleController;
class NoDriverBanner;
class OrderActions;
class OrderTag;
class OrdersController;
class PrepTimer;
class ScheduleTags;
class SecondTicker;

// One live order on the board: its number, how and from where it came, its age or answer
// deadline, the first items, the guest, warning badges, schedule tags, the driver situation and
// the buttons that move it on. A ringing order has a yellow border and a mute button. Tapping the
// card outside its buttons stops the ringing and opens the order's detail screen.
//
// The board keeps one card per order and hands it each poll's version with setOrder(); the card
// changes only what differs, so rebuilding a board of 200 cards stays well under a frame. It also
// follows the controller (busy and ringing state) and the language by itself.
class OrderCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(OrderCard)

public:
    // Makes the answer-deadline countdown of a placed order (the board's countdown view, ticking on
    // the controller's clock); the card places it in its header and makes it again when the
    // deadline changes. Without one, no countdown shows.
    using CountdownFactory = std::function<QWidget*(const Order& order, QWidget* parent)>;

    struct Options
    {
        bool compact{false};   // the wide desk layout: three status columns
        bool showTotal{false}; // the order total on new-order cards
        bool operator==(const Options&) const = default;
    };

    // `orders`, `locale` and `ticker` (the screen's, on the orders' clock) must outlive the card.
    OrderCard(OrdersController& orders, LocaleController& locale, SecondTicker& ticker, const Order& order,
              Options options, CountdownFactory countdown = {}, QWidget* parent = nullptr);
    ~OrderCard() override;

    // Shows this version of the order (same id or another one).
    void setOrder(const Order& order, Options options);
    void setOrder(const Order& order) { setOrder(order, m_options); }
    const Order& order() const { return m_order; }
    const Options& options() const { return m_options; }

    // Reads the controller, the clock and the language again.
    void rebuild();

    // Stop ringing, then open the detail screen: what a tap on the card does.
    void open();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Shown;
    // The parts of the card's column under its header, top to bottom. Each is made the first time
    // an order shows it: most cards never show most of them, and every widget a card holds is
    // styled and laid out with it.
    enum Slot { itemsSlot, guestSlot, stuckSlot, scheduleSlot, bottomSlot, noDriverSlot, driverSlot, actionsSlot };
    static constexpr int slotCount = actionsSlot + 1;

    void build();
    void apply();
    // Puts `part` into the column where `slot` goes.
    void place(QWidget* part, Slot slot, Qt::Alignment alignment = {});
    // The column's part of `slot`, made by `make` and placed when the card has none yet.
    template <class Part, class Make> Part* ensure(Part*& part, Slot slot, Make make);
    // The column's part of `slot` while `wanted` (made as ensure makes it), hidden while not: the
    // part when wanted, else null.
    template <class Part, class Make> Part* showPart(Part*& part, Slot slot, bool wanted, Make make);

    OrdersController& m_orders;
    LocaleController& m_locale;
    SecondTicker& m_ticker;
    CountdownFactory m_makeCountdown;
    Order m_order;
    Options m_options;
    std::unique_ptr<Shown> m_shown;
    std::array<QWidget*, slotCount> m_slots{};

    QWidget* m_content{nullptr};
    // The number, the tag, the age and, at its end, the countdown or timer and the mute button.
    CardHeader* m_header{nullptr};
    PrepTimer* m_timer{nullptr};
    QPointer<QWidget> m_countdown;
    std::optional<QDateTime> m_countdownFor;
    QToolButton* m_mute{nullptr};
    ElidedText* m_items{nullptr};
    ElidedText* m_guest{nullptr};
    OrderTag* m_stuck{nullptr};
    ScheduleTags* m_schedule{nullptr};
    // The type tag, the payment or distance and the total of a new order.
    CardFooter* m_footer{nullptr};
    NoDriverBanner* m_noDriver{nullptr};
    ElidedText* m_driver{nullptr};
    OrderActions* m_actions{nullptr};
    // Where the pointer went down on the card (global), until it comes up.
    std::optional<QPointF> m_pressedAt;
};

} // namespace velmora
