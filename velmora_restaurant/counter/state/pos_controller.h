#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/domain/cart.h"
#include "velmora_restaurant/counter/domain/cart_send.h"
#include "velmora_restaurant/counter/domain/pending_op.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/pos_queue_damage.h"
#include "velmora_restaurant/counter/domain/pos_shift.h"
#include "velmora_restaurant/counter/domain/set_aside_cart.h"
#include "velmora_restaurant/counter/domain/z_report.h"
#include "velmora_restaurant/kitchen/domain/kitchen_settings.h"
#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

class Clock;
class PosApi;
class PosConnection;
class PosMenuState;
class PosQueueStore;
class PosQueueSync;
class PosSale;
class PosSheetData;
class PosShiftState;
class QuickPayPrefs;
class ZReportController;

// The whole counter of one restaurant: the counter menu with its search, the cart being composed,
// the open tab chosen for additions, the open tabs and today's orders, the cash shift, the held
// carts, the settings, and the operations waiting for the platform. Screens change the counter only
// through it and rebuild on `changed()`; the search and the chosen category, which change only which
// items the menu shows, are told apart by `menuViewChanged()`.
//
// It owns and wires its parts, which share the connection (PosConnection): the menu (PosMenuState),
// the sale (PosSale), the operations waiting for the platform (PosQueueSync), the shift
// (PosShiftState) and the sheets' data (PosSheetData). It keeps the kitchen's settings itself, and
// a held cart's way between the sale, the menu and the held carts' sheet.
//
// New orders without a discount or manager PIN, additions and payments go through the outbox
// (PosOutbox): on disk first, then sent, replayed every 8 s. Everything else is sent directly and
// fails with a ActionFailure when the platform cannot be reached or refuses it. One of the outbox's
// operations that cannot be written on this computer is sent directly too, never reported saved:
// its failure names why it was not stored (ActionFailure::notSaved), and a sale's cart comes back.
//
// A platform that hangs never holds the counter up for longer than a short wait: a sale or payment
// of the outbox that has no answer by then is left to the outbox (its key makes the platform take it
// once, however its first attempt ends), and a cart sent directly is set aside, shown beside the
// new cart from the moment it left it, until the answer comes.
class PosController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosController)

public:
    struct Timing
    {
        // How often the open tabs are reloaded.
        std::chrono::milliseconds tabsRefresh{std::chrono::seconds(6)};
        // How often the waiting operations are replayed.
        std::chrono::milliseconds replay{std::chrono::seconds(8)};
        // How long a send or payment waits for the platform's answer before the counter goes on
        // without it.
        std::chrono::milliseconds answerWait{std::chrono::seconds(4)};
        // A menu loaded this recently is not loaded again when the platform answers again: a
        // flapping network would load it at every flap.
        std::chrono::milliseconds menuFresh{std::chrono::minutes(1)};
    };

    // `api`, `store` and `clock` must outlive the controller. `store` holds the operations of this
    // restaurant and the signed-in user only; they are read at once.
    PosController(PosApi& api, QString restaurantId, PosQueueStore& store, const Clock& clock, Timing timing,
                  QObject* parent = nullptr);
    ~PosController() override;

    const QString& restaurantId() const;
    QuickPayPrefs& quickPay() const { return *m_quickPay; }
    const QList<MenuItem>& menu() const;
    const QList<ItemType>& itemTypes() const;
    // Until start() has loaded everything once.
    bool loading() const;
    // The last request that reports it reached the platform.
    bool online() const;
    // Why the last menu load failed; none after a good one.
    std::optional<ActionFailKind> menuError() const;
    const std::optional<QString>& category() const;
    const QString& query() const;
    const Cart& cart() const;
    const std::optional<PosOrder>& activeTab() const;
    const std::optional<PosShift>& shift() const;
    const QList<PosOrder>& tabs() const;
    const QList<PosOrder>& today() const;
    // {"id", "label", "cart"} as the platform keeps them.
    const QList<QJsonObject>& holds() const;
    const KitchenSettings& settings() const { return m_settings; }
    bool isDisposed() const;
    // A poll of the open orders or a replay waits on its timer (for tests: nothing more is sent
    // once this is false and nothing runs).
    bool pollScheduled() const;

    // The operations waiting for the platform, oldest first.
    const QList<PendingOp>& queue() const;
    // Operations the platform refused, with their code, until dismissed.
    const QList<PendingOp>& failed() const;
    bool flushing() const;
    // A payment of this order waits to be sent: paying it again would take the money twice.
    bool hasPendingPayment(const QString& orderId) const;
    // Why operations cannot be saved on this computer now; none while they can (as far as the last
    // write showed).
    const std::optional<StoreProblem>& storageProblem() const;
    // Operations of this restaurant that another user made on this computer and that wait for the
    // platform: they are sent once that user signs in again. Counted at start and at each replay.
    int waitingOfOthers() const;
    // Stored operations that could not be read, until the cashier dismisses the news.
    const std::optional<PosQueueDamage>& queueDamage() const;
    void dismissQueueDamage();

    // A fresh idempotency key.
    QString newKey() const;

    // Loads the menu, shift, open tabs, settings, held carts and item
    // types together; ends loading, starts the tabs and replay timers and replays once.
    QCoro::Task<> start();
    // Stops both timers; nothing is told afterwards. Requests under way finish and only update
    // fields. Runs once.
    void dispose();
    // Whether the counter is on screen; watched until told otherwise. Only the counter shows the
    // open tabs: they are polled while it is, and reloaded once when it comes back. The waiting
    // operations are replayed whatever is shown.
    void setWatched(bool watched);
    // The open tabs' poll waits on its timer.
    bool tabsPollScheduled() const;

    // ---- menu ----
    // Loads the counter menu again (when the counter is shown, or an item was changed elsewhere in
    // the program), without waiting; the tiles follow once it came.
    void reloadMenu();
    // The items of the chosen category that match the query; the same list object while category,
    // query and language stay.
    const QList<MenuItem>& visibleItems(const QString& languageCode);
    const QStringList& categories();
    // Both tell `menuViewChanged()`, not `changed()`: nothing else shows them.
    void setCategory(std::optional<QString> category);
    void setQuery(const QString& query);

    // ---- cart ----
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
    // A line, and for a table order a table label or a chosen tab.
    bool cartReady() const;
    // Sends the cart: a new order, or an addition to the chosen tab (or to the open tab of the
    // cart's table). The cart is emptied (the chosen tab dropped) at once, so whatever is typed
    // meanwhile belongs to the next customer; ends within `answerWait`:
    // - queued (no manager PIN, no discount on a new order): the order once the platform took it,
    //   else saved (the outbox sends it later); a refusal throws ActionFailure. When it cannot be
    //   written on this computer it is sent as a direct one, and its failure says it was not saved.
    // - direct (manager PIN, or a new order with a discount): the order once the platform took it.
    //   A refusal or no answer within the client's bound gives the cart back and throws the
    //   ActionFailure, so it can be sent again (with the manager's PIN; with the same key unless the
    //   platform refused it or the cart was changed); when the cashier has begun
    //   the next cart meanwhile, it is set aside with its failure instead. It waits set aside
    //   (setAside()) from the moment the cart is emptied, so the cashier sees where it went and
    //   can stop waiting; without an answer within `answerWait` it stays there until the answer
    //   comes, told by setAsideTaken() or cameBack().
    QCoro::Task<CartSend> send(std::optional<QString> managerPin = std::nullopt);
    // Carts sent directly whose answer is awaited, or which came back, oldest first.
    const QList<SetAsideCart>& setAside() const;
    // The set-aside cart of the send of `key` still waits for its answer.
    bool waitsFor(const QString& key) const;
    // Stops waiting for the answer of a set-aside cart: it comes back into the cart when that is
    // as the send left it, else it stays set aside to be taken back. Its request runs on: should
    // the platform still take it, the sale is reported as any other and the set-aside cart goes.
    void stopWaiting(const QString& key);
    // A set-aside cart that came back, taken into the cart: only while the cart has no line and no
    // tab is chosen, so nothing of the next customer is overwritten.
    bool takeBack(const QString& key);
    bool canTakeBack() const;

    // ---- tabs and orders ----
    void openTab(const PosOrder& order);
    void closeTab();
    // Reloads the open tabs; asked while a reload runs, it reloads once more after it (as does
    // `refreshShift`): a replay taking many operations in a row reloads a few times, not once each.
    QCoro::Task<> refreshTabs();
    QCoro::Task<> refreshToday();
    QCoro::Task<> markReady(PosOrder order);
    QCoro::Task<PosOrder> cancelOrder(PosOrder order, QString reason, std::optional<QString> managerPin = std::nullopt);
    // `payments` as the payment dialog builds them. The order, or none when saved to be sent later.
    QCoro::Task<std::optional<PosOrder>> pay(PosOrder order, QJsonArray payments);
    QCoro::Task<qint64> shareOfLines(PosOrder order, QList<qint64> lineIds);
    QCoro::Task<QList<qint64>> splitEqually(PosOrder order, int parts);

    // ---- holds ----
    QCoro::Task<> holdCart(QString label);
    QCoro::Task<> refreshHolds();
    // Takes a held cart back into the cart with today's menu and prices, the menu loaded first; the
    // number of its lines whose item or size the menu no longer has. Throws ActionFailure, the hold
    // left on the platform, when the menu cannot be loaded or has none of the held items.
    QCoro::Task<int> resumeHold(QString id);

    // ---- shift ----
    QCoro::Task<> refreshShift();
    QCoro::Task<> openShift(qint64 openingFloatMinor);
    // Throws ActionFailure noShift when no shift is open (closed elsewhere meanwhile).
    QCoro::Task<PosShift> closeShift(qint64 countedMinor, QString note);
    // `kind` "IN" or "OUT".
    QCoro::Task<> cashMove(QString kind, qint64 amountMinor, QString reason);

    // ---- reports ----
    // The Z report of this restaurant for a day (year-month-day), or the current business day.
    // Throws ActionFailure.
    QCoro::Task<ZReport> zReport(std::optional<QString> date);
    // The flow of the Z report dialog over this counter's report calls, one for each opening.
    std::unique_ptr<ZReportController> zReportFlow();

    // ---- queue ----
    // Replays the waiting operations.
    QCoro::Task<> flush();
    void dismissFailed(const PendingOp& op);
    // The cashier stops sending a waiting operation (one that keeps failing): it is kept among the
    // refused ones, to be checked and redone, until dismissed.
    void giveUp(const PendingOp& op);

Q_SIGNALS:
    void changed();
    // The query or the category changed: only the menu's tiles and chips follow.
    void menuViewChanged();
    // An operation reached the platform, queued or direct: the page confirms the sale and prints
    // its kitchen ticket. Runs once per operation.
    void synced(const velmora::PendingOp& op, const velmora::PosOrder& order);
    // A set-aside cart's send failed after the short wait and the cart came back into the cart by
    // itself: the cashier is told why. `key`: the key of that send.
    void cameBack(const QString& key, const velmora::ActionFailure& failure);
    // The platform took a set-aside cart's send after the short wait, while the cart still waited
    // for it (the sale is reported by synced() too).
    void setAsideTaken(const QString& key, const velmora::PosOrder& order);

private:
    void backOnline();
    void replayAfterAcceptance();
    QCoro::Task<> loadSettings();

    // Declared first, gone last: every part reads it.
    std::unique_ptr<PosConnection> m_link;
    std::unique_ptr<QuickPayPrefs> m_quickPay;
    std::unique_ptr<PosQueueSync> m_queue;
    std::unique_ptr<PosShiftState> m_shift;
    std::unique_ptr<PosSheetData> m_sheets;
    std::unique_ptr<PosSale> m_sale;
    std::unique_ptr<PosMenuState> m_menu;

    KitchenSettings m_settings;
};

} // namespace velmora
