/*
 * Joins the counter's parts behind one object: menu, sale, sheets, shift and outbox keep their own
 * state over one shared connection, and many methods here only pass a call on to the part that
 * owns the matter. The work done here is what crosses parts: wiring their signals, the first load,
 * and moving a cart to and from the platform's holds. start() loads everything before polling and
 * replaying begin, and dispose() ends both. Coroutines that touch the controller after a co_await
 * hold a QPointer to it, as it may be deleted while they wait.
 */
#include "velmora_restaurant/counter/state/pos_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/domain/held_cart.h"
#include "velmora_restaurant/counter/state/pos_connection.h"
#include "velmora_restaurant/counter/state/pos_menu_state.h"
#include "velmora_restaurant/counter/state/pos_queue_sync.h"
#include "velmora_restaurant/counter/state/pos_sale.h"
#include "velmora_restaurant/counter/state/pos_sheet_data.h"
#include "velmora_restaurant/counter/state/pos_shift_state.h"
#include "velmora_restaurant/counter/state/quick_pay_prefs.h"
#include "velmora_restaurant/counter/state/z_report_controller.h"

#include <QDebug>
#include <QPointer>

#include <utility>

namespace velmora {

// Members are built in the order the header declares them, whatever the order written here. m_link
// has to come before the parts that take *m_link, m_shift before m_sheets, and m_queue before
// m_sale.
PosController::PosController(PosApi& api, QString restaurantId, PosQueueStore& store, const Clock& clock, Timing timing,
                             QObject* parent)
    : QObject{parent}, m_link{std::make_unique<PosConnection>(api, std::move(restaurantId), clock)},
      m_quickPay{std::make_unique<QuickPayPrefs>()}, m_queue{std::make_unique<PosQueueSync>(
                                                         *m_link, store,
                                                         PosQueueSync::Timing{timing.replay, timing.answerWait})},
      m_shift{std::make_unique<PosShiftState>(*m_link)}, m_sheets{std::make_unique<PosSheetData>(*m_link, *m_shift,
                                                                                                 timing.tabsRefresh)},
      m_sale{std::make_unique<PosSale>(*m_link, *m_queue, timing.answerWait)}, m_menu{std::make_unique<PosMenuState>(
                                                                                   *m_link, timing.menuFresh)}
{
    // Signal to signal: a part that calls notify() on the link reaches the screens through the
    // controller's own changed(), without knowing the controller.
    connect(m_link.get(), &PosConnection::changed, this, &PosController::changed);
    connect(m_link.get(), &PosConnection::answersAgain, this, &PosController::backOnline);
    connect(m_menu.get(), &PosMenuState::viewChanged, this, &PosController::menuViewChanged);
    connect(m_queue.get(), &PosQueueSync::synced, this, &PosController::synced);
    connect(m_queue.get(), &PosQueueSync::accepted, this, &PosController::replayAfterAcceptance);
    connect(m_sale.get(), &PosSale::cameBack, this, &PosController::cameBack);
    connect(m_sale.get(), &PosSale::setAsideTaken, this, &PosController::setAsideTaken);
    // The sheets hold the tabs and the sale holds the active one, so this callback hands new lists
    // across without either part knowing the other. It captures a bare pointer and must not be
    // called once m_sale is gone.
    m_sheets->setTabFollower([sale = m_sale.get()](const QList<PosOrder>& tabs) { return sale->followTabs(tabs); });
}

PosController::~PosController()
{
    // Cuts the listeners before the members are destroyed, so nothing hears changed() from a
    // half-destroyed controller. After an explicit dispose() this call returns at once.
    dispose();
}

// The list getters give references, not copies. Code that goes on after a co_await should ask
// again, since a load may have replaced the contents meanwhile.
const QList<MenuItem>& PosController::menu() const
{
    return m_menu->menu();
}

const QList<ItemType>& PosController::itemTypes() const
{
    return m_menu->itemTypes();
}

std::optional<ActionFailKind> PosController::menuError() const
{
    return m_menu->menuError();
}

const std::optional<QString>& PosController::category() const
{
    return m_menu->category();
}

const QString& PosController::query() const
{
    return m_menu->query();
}

const QString& PosController::restaurantId() const
{
    return m_link->restaurantId();
}

bool PosController::loading() const
{
    return m_link->loading();
}

bool PosController::online() const
{
    return m_link->online();
}

const Cart& PosController::cart() const
{
    return m_sale->cart();
}

const std::optional<PosOrder>& PosController::activeTab() const
{
    return m_sale->activeTab();
}

const std::optional<PosShift>& PosController::shift() const
{
    return m_shift->shift();
}

const QList<PosOrder>& PosController::tabs() const
{
    return m_sheets->tabs();
}

const QList<PosOrder>& PosController::today() const
{
    return m_sheets->today();
}

const QList<QJsonObject>& PosController::holds() const
{
    return m_sheets->holds();
}

bool PosController::isDisposed() const
{
    return m_link->disposed();
}

bool PosController::pollScheduled() const
{
    // True while either timer is set, the tabs poll or the outbox replay; tabsPollScheduled()
    // tells of the first alone.
    return m_sheets->tabsPollScheduled() || m_queue->replayScheduled();
}

bool PosController::tabsPollScheduled() const
{
    return m_sheets->tabsPollScheduled();
}

const QList<PendingOp>& PosController::queue() const
{
    return m_queue->queue();
}

const QList<PendingOp>& PosController::failed() const
{
    return m_queue->failed();
}

bool PosController::flushing() const
{
    return m_queue->flushing();
}

bool PosController::hasPendingPayment(const QString& orderId) const
{
    return m_queue->hasPendingPayment(orderId);
}

const std::optional<StoreProblem>& PosController::storageProblem() const
{
    return m_queue->storageProblem();
}

int PosController::waitingOfOthers() const
{
    return m_queue->waitingOfOthers();
}

const std::optional<PosQueueDamage>& PosController::queueDamage() const
{
    return m_queue->queueDamage();
}

void PosController::dismissQueueDamage()
{
    m_queue->dismissQueueDamage();
}

QString PosController::newKey() const
{
    return m_link->newKey();
}

void PosController::backOnline()
{
    // The platform answers again: what waited goes now, not at the next replay period. The menu
    // comes again too, unless a menu load was the answer that brought the news.
    m_queue->connectionBack();
    m_menu->reloadIfStale();
}

void PosController::replayAfterAcceptance()
{
    // Both started, neither waited for.
    launchTask(m_sheets->refreshTabs(), kCounterLogTag, m_sheets.get());
    launchTask(m_shift->refreshShift(), kCounterLogTag, m_shift.get());
    // What waited behind the operation on its order goes now, not at the next period; from the
    // event loop, as the answer is still being handled.
    m_queue->replayWaiting();
}

// ---- life cycle ----

QCoro::Task<> PosController::start()
{
    QPointer<PosController> self(this);
    m_queue->countAtStart();
    m_link->notify();
    // Together; none of them throws.
    auto menu = m_menu->loadMenu();
    // A QCoro task starts running when it is called, so all six requests are under way before the
    // first co_await below. Awaiting each one at its call would run them one after another.
    auto shift = m_shift->refreshShift();
    auto tabs = m_sheets->refreshTabs();
    auto settings = loadSettings();
    auto holds = m_sheets->refreshHolds();
    auto types = m_menu->loadItemTypes();
    co_await std::move(menu);
    co_await std::move(shift);
    co_await std::move(tabs);
    co_await std::move(settings);
    co_await std::move(holds);
    co_await std::move(types);
    // One check after the last await is enough, because the awaits use only local tasks and touch
    // nothing of the controller.
    if (!self)
        co_return;
    // Reached whether the loads succeeded or not, so a counter started offline leaves its loading
    // state too.
    m_link->setLoaded();
    m_link->notify();
    // The controller may be disposed yet still exist. Starting the timers now would undo the stop
    // that dispose() has already made.
    if (m_link->disposed())
        co_return;
    m_sheets->startPolling();
    m_queue->startReplaying();
}

void PosController::setWatched(bool watched)
{
    m_sheets->setWatched(watched);
}

void PosController::dispose()
{
    if (m_link->disposed())
        return;
    // The flag goes first: from here the link's notify() and rearm() do nothing, so stopping the
    // parts below can neither tell the screens nor start a timer through the link.
    m_link->dispose();
    m_sheets->stop();
    m_queue->dispose();
    // With null for receiver and slot, every listener of the signal is dropped, whoever connected
    // it.
    disconnect(this, &PosController::changed, nullptr, nullptr);
    disconnect(this, &PosController::synced, nullptr, nullptr);
}

// ---- loads ----

QCoro::Task<> PosController::loadSettings()
{
    QPointer<PosController> self(this);
    bool noAnswer = false;
    // The pointer to noAnswer stays good across the wait, as the local lives in this coroutine's
    // frame. This load leaves the online flag alone.
    auto loading = counterLoad(m_link->api().settingsApi().settings(m_link->restaurantId()), &noAnswer);
    std::optional<KitchenSettings> settings = co_await std::move(loading);
    // A failed load gives no value and keeps the settings held before.
    if (self && settings)
        m_settings = std::move(*settings);
}

QCoro::Task<> PosController::refreshTabs()
{
    // The part's task is returned, not awaited, so the caller awaits it directly and meets its
    // failures unchanged. The other one-line task methods here do the same.
    return m_sheets->refreshTabs();
}

QCoro::Task<> PosController::refreshToday()
{
    return m_sheets->refreshToday();
}

QCoro::Task<> PosController::refreshShift()
{
    return m_shift->refreshShift();
}

QCoro::Task<> PosController::refreshHolds()
{
    return m_sheets->refreshHolds();
}

QCoro::Task<ZReport> PosController::zReport(std::optional<QString> date)
{
    return m_shift->zReport(std::move(date));
}

std::unique_ptr<ZReportController> PosController::zReportFlow()
{
    // Each call makes a new flow that the caller owns; the controller keeps no pointer to it.
    return std::make_unique<ZReportController>(*this);
}

// ---- menu ----

void PosController::reloadMenu()
{
    m_menu->reloadMenu();
}

const QList<MenuItem>& PosController::visibleItems(const QString& languageCode)
{
    return m_menu->visibleItems(languageCode);
}

const QStringList& PosController::categories()
{
    return m_menu->categories();
}

void PosController::setCategory(std::optional<QString> category)
{
    m_menu->setCategory(std::move(category));
}

void PosController::setQuery(const QString& query)
{
    m_menu->setQuery(query);
}

// ---- cart ----

void PosController::addLine(const CartLine& line)
{
    m_sale->addLine(line);
}

void PosController::changeQuantity(const CartLine& line, int delta)
{
    m_sale->changeQuantity(line, delta);
}

void PosController::clearCart()
{
    m_sale->clearCart();
}

void PosController::toggleRush()
{
    m_sale->toggleRush();
}

void PosController::setNote(const QString& text)
{
    m_sale->setNote(text);
}

void PosController::setGuest(const QString& text)
{
    m_sale->setGuest(text);
}

void PosController::setTable(const QString& text)
{
    m_sale->setTable(text);
}

void PosController::setType(const QString& type)
{
    m_sale->setType(type);
}

void PosController::setDiscount(std::optional<DiscountDraft> discount)
{
    m_sale->setDiscount(std::move(discount));
}

bool PosController::cartReady() const
{
    return m_sale->cartReady();
}

QCoro::Task<CartSend> PosController::send(std::optional<QString> managerPin)
{
    // The open tabs belong to the sheets, so the sale is given the current list with each send.
    return m_sale->send(m_sheets->tabs(), std::move(managerPin));
}

const QList<SetAsideCart>& PosController::setAside() const
{
    return m_sale->setAside();
}

bool PosController::waitsFor(const QString& key) const
{
    return m_sale->waitsFor(key);
}

void PosController::stopWaiting(const QString& key)
{
    m_sale->stopWaiting(key);
}

bool PosController::takeBack(const QString& key)
{
    return m_sale->takeBack(key);
}

bool PosController::canTakeBack() const
{
    return m_sale->canTakeBack();
}

// ---- tabs and orders ----

void PosController::openTab(const PosOrder& order)
{
    m_sale->openTab(order);
}

void PosController::closeTab()
{
    m_sale->closeTab();
}

QCoro::Task<> PosController::markReady(PosOrder order)
{
    return m_sheets->markReady(std::move(order));
}

QCoro::Task<PosOrder> PosController::cancelOrder(PosOrder order, QString reason, std::optional<QString> managerPin)
{
    // Order, reason and PIN are taken by value and moved on: the request can outlast the caller's
    // own variables, and a reference could dangle.
    return m_sheets->cancelOrder(std::move(order), std::move(reason), std::move(managerPin));
}

QCoro::Task<std::optional<PosOrder>> PosController::pay(PosOrder order, QJsonArray payments)
{
    // Payments go through the sale, which was built with the outbox. Marking ready, cancelling and
    // splitting go through the sheets, which were not.
    return m_sale->pay(std::move(order), std::move(payments));
}

QCoro::Task<qint64> PosController::shareOfLines(PosOrder order, QList<qint64> lineIds)
{
    return m_sheets->shareOfLines(std::move(order), std::move(lineIds));
}

QCoro::Task<QList<qint64>> PosController::splitEqually(PosOrder order, int parts)
{
    return m_sheets->splitEqually(std::move(order), parts);
}

// ---- holds ----

QCoro::Task<> PosController::holdCart(QString label)
{
    // An empty cart sends nothing and ends without a failure.
    if (m_sale->cart().isEmpty())
        co_return;
    QPointer<PosController> self(this);
    // direct() never queues: if the platform cannot be reached this throws, and the cart stays as
    // it was because it is emptied only further down.
    auto holding = m_link->direct(m_link->api().hold(m_link->restaurantId(), label, m_sale->cart().toHoldJson()));
    co_await std::move(holding);
    if (!self)
        co_return;
    m_sale->empty();
    auto reloading = m_sheets->refreshHolds();
    co_await std::move(reloading);
}

// Works in two steps: a trial on the listed copy of the hold, then taking it off the platform and
// filling the cart from that answer. Returns how many lines were skipped, or 0 when the controller
// was deleted on the way.
QCoro::Task<int> PosController::resumeHold(QString id)
{
    QPointer<PosController> self(this);
    // Names and prices come from today's menu: loaded now, so a counter that started without it (or
    // a menu changed since) serves the held lines. Without it the hold stays on the platform: taken
    // off, its lines would be skipped and lost.
    auto loadingMenu = m_menu->loadMenu();
    co_await std::move(loadingMenu);
    if (!self)
        co_return 0;
    // Told before the error check, so the screens also learn of a menu load that failed.
    m_link->notify();
    // loadMenu() does not throw; its failure is read here and passed to the caller with the same
    // kind, before the hold is touched.
    if (m_menu->menuError())
        throw ActionFailure(*m_menu->menuError());
    const QList<QJsonObject>& holds = m_sheets->holds();
    // A hold missing from the list loaded last skips the trial, and the platform's answer alone
    // decides. The iterator and the list reference are used only up to the next co_await, after
    // which a refresh could replace the list.
    const auto listed = std::find_if(holds.cbegin(), holds.cend(), [&](const QJsonObject& hold) {
        return JsonRecordReader::looseTextOf(hold.value(QStringLiteral("id"))) == id;
    });
    if (listed != holds.cend() && listed->value(QStringLiteral("cart")).isObject()) {
        // Nothing of it is on the menu any more: it stays on hold rather than coming back empty.
        Cart trial;
        try {
            // If none of three held lines is on the menu, trial stays empty with gone above 0, and
            // the hold is refused. If one is left, trial is not empty and the resume goes on. The
            // refusal passes the catch below, which takes JsonReadError only.
            const int gone = resumeHeldCart(trial, listed->value(QStringLiteral("cart")).toObject(), m_menu->menu());
            if (trial.isEmpty() && gone > 0)
                throw ActionFailure(ActionFailKind::unavailable);
        } catch (const JsonReadError&) {
            // Read again from the platform's answer below, which decides.
        }
    }
    // The point of no return: once this succeeds the platform no longer holds the cart, so every
    // check that can refuse has to come before it.
    auto taking = m_link->direct(m_link->api().takeHold(m_link->restaurantId(), id));
    const QJsonObject answer = co_await std::move(taking);
    const QJsonValue held = answer.value(QStringLiteral("cart"));
    // Checked before self because it needs only the local answer; the caller gets the failure even
    // when the controller is gone.
    if (!held.isObject())
        throw ActionFailure(ActionFailKind::generic);
    if (!self)
        co_return 0;
    int skipped = 0;
    try {
        // The menu is read afresh here instead of being kept from the trial, since it may have
        // been reloaded during the wait.
        skipped = m_sale->takeHeld(held.toObject(), m_menu->menu());
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "a held cart does not read:" << error.what();
        // Any fault in reading becomes an ActionFailure, so callers have one failure type to
        // handle; the detail goes to the debug log.
        throw ActionFailure(ActionFailKind::generic);
    }
    auto reloading = m_sheets->refreshHolds();
    co_await std::move(reloading);
    // Only the notification needs the controller. The count is a local and is returned either way.
    if (self)
        m_link->notify();
    co_return skipped;
}

// ---- shift ----

QCoro::Task<> PosController::openShift(qint64 openingFloatMinor)
{
    // Shift amounts are in minor units, 100 to 1 DA, so an opening float of 50 DA is passed as
    // 5000.
    return m_shift->openShift(openingFloatMinor);
}

QCoro::Task<PosShift> PosController::closeShift(qint64 countedMinor, QString note)
{
    return m_shift->closeShift(countedMinor, std::move(note));
}

QCoro::Task<> PosController::cashMove(QString kind, qint64 amountMinor, QString reason)
{
    return m_shift->cashMove(std::move(kind), amountMinor, std::move(reason));
}

// ---- queue ----

QCoro::Task<> PosController::flush()
{
    // Gives the caller a task to wait for, unlike backOnline() and replayAfterAcceptance(), which
    // set the outbox going from a signal and wait for nothing.
    return m_queue->flush();
}

void PosController::dismissFailed(const PendingOp& op)
{
    m_queue->dismissFailed(op);
}

void PosController::giveUp(const PendingOp& op)
{
    m_queue->giveUp(op);
}

} // namespace velmora
