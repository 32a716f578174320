#include "velmora_restaurant/counter/state/pos_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/op_key.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_store.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/domain/held_cart.h"
#include "velmora_restaurant/counter/state/pos_outbox.h"
#include "velmora_restaurant/counter/state/quick_pay_prefs.h"

#include <QDebug>
#include <QPointer>

#include <utility>

namespace velmora {

namespace {

const QString kPosControllerTable = QStringLiteral("TABLE");

QString numberLabel(const PosOrder& order)
{
    return QLatin1Char('#') + QString::number(order.number);
}

// An answer the platform gave to a sent action, read as the order it names.
PosOrder orderFrom(const QJsonObject& answer)
{
    try {
        return PosOrder::fromJson(answer);
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "an answer is not an order:" << error.what();
        throw ActionFailure(ActionFailKind::generic);
    }
}

// A direct send of an operation that could not be stored: its failure also says why it was not
// saved, so the cashier never reads a passing cause alone.
QCoro::Task<PosOrder> notSavedFor(QCoro::Task<PosOrder> sending, StoreProblem why)
{
    try {
        co_return co_await std::move(sending);
    } catch (const ActionFailure& failure) {
        throw failure.notSavedFor(why);
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "an operation that was not stored failed:" << error.what();
        throw ActionFailure(ActionFailKind::generic).notSavedFor(why);
    }
}

// The "shift" of a shift action's answer.
PosShift shiftFrom(const QJsonObject& answer)
{
    const QJsonValue shift = answer.value(QStringLiteral("shift"));
    try {
        if (shift.isObject())
            return PosShift::fromJson(shift.toObject());
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "an answer's shift does not read:" << error.what();
    }
    throw ActionFailure(ActionFailKind::generic);
}

} // namespace

PosController::PosController(PosApi& api, QString restaurantId, PosQueueStore& store, const Clock& clock, Timing timing,
                             QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_store{store}, m_clock{clock},
      m_timing{timing}, m_quickPay{std::make_unique<QuickPayPrefs>()}, m_outbox{std::make_unique<PosOutbox>(
                                                                           api, m_restaurantId, store, clock)},
      m_tabsReload{this, [this] { return loadTabs(); }, kCounterLogTag}, m_shiftReload{this,
                                                                                       [this] { return loadShift(); },
                                                                                       kCounterLogTag}
{
    connect(m_outbox.get(), &PosOutbox::changed, this, &PosController::notify);
    connect(m_outbox.get(), &PosOutbox::reached, this, &PosController::setReached);
    connect(m_outbox.get(), &PosOutbox::synced, this, &PosController::synced);
    // Both started, neither waited for.
    connect(m_outbox.get(), &PosOutbox::accepted, this, [this] {
        launchTask(refreshTabs(), kCounterLogTag, this);
        launchTask(refreshShift(), kCounterLogTag, this);
        // What waited behind the operation on its order goes now, not at the next period; from the
        // event loop, as the answer is still being handled.
        if (!m_outbox->queue().isEmpty())
            QMetaObject::invokeMethod(this, &PosController::replayAfterReconnection, Qt::QueuedConnection);
    });
    // Each period ends on the screens' one-second tick, so the idle counter wakes the program no
    // more often than the tick already does.
    for (QTimer* timer : {&m_tabsTimer, &m_replayTimer})
        prepareOnTheSecond(*timer);
    connect(&m_tabsTimer, &QTimer::timeout, this, [this] {
        if (!m_watched)
            return;
        rearm(m_tabsTimer, m_timing.tabsRefresh);
        launchTask(refreshTabs(), kCounterLogTag, this);
    });
    connect(&m_replayTimer, &QTimer::timeout, this, [this] {
        rearm(m_replayTimer, m_timing.replay);
        replayLater();
    });
}

PosController::~PosController()
{
    dispose();
}

const QList<PendingOp>& PosController::queue() const
{
    return m_outbox->queue();
}

const QList<PendingOp>& PosController::failed() const
{
    return m_outbox->failed();
}

bool PosController::flushing() const
{
    return m_outbox->flushing();
}

bool PosController::hasPendingPayment(const QString& orderId) const
{
    return m_outbox->hasPendingPayment(orderId);
}

const std::optional<StoreProblem>& PosController::storageProblem() const
{
    return m_outbox->storeProblem();
}

const std::optional<PosQueueDamage>& PosController::queueDamage() const
{
    return m_outbox->damage();
}

void PosController::dismissQueueDamage()
{
    m_outbox->dismissDamage();
}

QString PosController::newKey() const
{
    return newOpKey(m_clock.now());
}

void PosController::notify()
{
    if (!m_disposed)
        emit changed();
}

void PosController::setReached(bool online)
{
    const bool back = online && !m_online;
    m_online = online;
    // The platform answers again: what waited goes now, not at the next replay period. The replay
    // starts from the event loop, never from inside the answer that brought the news: that answer's
    // own operation is still being taken off the queue there. The menu comes again too (a start
    // during a blip left it empty, and items may have sold out meanwhile), unless a menu load was
    // the answer that brought the news.
    if (!back)
        return;
    m_outbox->connectionBack();
    QMetaObject::invokeMethod(this, &PosController::replayAfterReconnection, Qt::QueuedConnection);
    const quint64 menuThen = m_menuGeneration;
    const bool stale =
        m_menuError || !m_menuLoadedAt.isValid() || m_menuLoadedAt.msecsTo(m_clock.now()) >= m_timing.menuFresh.count();
    if (!stale)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, menuThen] {
            if (m_menuGeneration == menuThen)
                reloadMenu();
        },
        Qt::QueuedConnection);
}

void PosController::reloadMenu()
{
    if (!m_disposed)
        launchTask(reloadingMenu(), kCounterLogTag, this);
}

QCoro::Task<> PosController::reloadingMenu()
{
    QPointer<PosController> self(this);
    auto loading = loadMenu();
    co_await std::move(loading);
    if (self)
        notify();
}

void PosController::replayAfterReconnection()
{
    if (!m_loading && !m_disposed && m_online)
        replayLater();
}

void PosController::rearm(QTimer& timer, std::chrono::milliseconds period)
{
    if (!m_disposed)
        timer.start(onTheSecond(period));
}

void PosController::replayLater()
{
    launchTask(flush(), kCounterLogTag, this);
}

// ---- life cycle ----

QCoro::Task<> PosController::start()
{
    QPointer<PosController> self(this);
    // The stored operations were read when the controller was made.
    m_waitingOfOthers = m_store.waitingOfOthers();
    notify();
    // Together; none of them throws.
    auto menu = loadMenu();
    auto shift = refreshShift();
    auto tabs = refreshTabs();
    auto settings = loadSettings();
    auto holds = refreshHolds();
    auto types = loadItemTypes();
    co_await std::move(menu);
    co_await std::move(shift);
    co_await std::move(tabs);
    co_await std::move(settings);
    co_await std::move(holds);
    co_await std::move(types);
    if (!self)
        co_return;
    m_loading = false;
    notify();
    if (m_disposed)
        co_return;
    if (m_watched)
        rearm(m_tabsTimer, m_timing.tabsRefresh);
    rearm(m_replayTimer, m_timing.replay);
    replayLater();
}

void PosController::setWatched(bool watched)
{
    if (watched == m_watched)
        return;
    m_watched = watched;
    if (!watched) {
        m_tabsTimer.stop();
        return;
    }
    // Before the first load ends, that load brings the tabs and arms the poll.
    if (m_loading || m_disposed)
        return;
    // Selecting the tab has just asked for them: that load is the one of coming back.
    if (!m_tabsReload.running())
        launchTask(refreshTabs(), kCounterLogTag, this);
    rearm(m_tabsTimer, m_timing.tabsRefresh);
}

void PosController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_tabsTimer.stop();
    m_replayTimer.stop();
    m_outbox->dispose();
    disconnect(this, &PosController::changed, nullptr, nullptr);
    disconnect(this, &PosController::synced, nullptr, nullptr);
}

// ---- loads ----

namespace {

// Runs a load: its value, or none when it failed in any way (a malformed answer is a failed load
// like any other). `noAnswer` tells whether the platform could not be reached.
template <class T> QCoro::Task<std::optional<T>> loaded(QCoro::Task<T> call, bool* noAnswer)
{
    try {
        co_return co_await std::move(call);
    } catch (const ApiException& error) {
        *noAnswer = error.status() == 0;
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "a counter load failed:" << error.what();
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<> PosController::loadMenu()
{
    QPointer<PosController> self(this);
    std::optional<ActionFailKind> error;
    std::optional<QList<MenuItem>> menu;
    bool noAnswer = false;
    try {
        auto loading = m_api.menu(m_restaurantId);
        menu = co_await std::move(loading);
    } catch (const ApiException& failure) {
        error = mapActionError(failure).kind();
        noAnswer = failure.status() == 0;
    } catch (const std::exception& failure) {
        qDebug().noquote() << kCounterLogTag << "the counter menu does not read:" << failure.what();
        error = ActionFailKind::generic;
    }
    if (!self)
        co_return;
    // A counter started while the line is down sells from the menu the platform last gave, until
    // the platform answers (the menu then comes again, as after any failed load).
    if (!menu && noAnswer && m_menu.isEmpty()) {
        auto recalling = m_api.keptMenu(m_restaurantId);
        std::optional<QList<MenuItem>> kept = co_await std::move(recalling);
        if (!self)
            co_return;
        if (kept && m_menu.isEmpty()) {
            m_menu = std::move(*kept);
            ++m_menuGeneration;
        }
    }
    if (menu) {
        // Told before the new menu counts: the news of the platform answering again needs no
        // second load.
        setReached(true);
        m_menu = std::move(*menu);
        ++m_menuGeneration;
        m_menuLoadedAt = m_clock.now();
        m_menuError.reset();
    } else {
        m_menuError = error;
        if (noAnswer)
            setReached(false);
    }
}

QCoro::Task<> PosController::loadSettings()
{
    QPointer<PosController> self(this);
    bool noAnswer = false;
    auto loading = loaded(m_api.settingsApi().settings(m_restaurantId), &noAnswer);
    std::optional<KitchenSettings> settings = co_await std::move(loading);
    if (self && settings)
        m_settings = std::move(*settings);
}

QCoro::Task<> PosController::loadItemTypes()
{
    QPointer<PosController> self(this);
    bool noAnswer = false;
    auto loading = loaded(m_api.itemTypes(), &noAnswer);
    std::optional<QList<ItemType>> types = co_await std::move(loading);
    if (self && types)
        m_itemTypes = std::move(*types);
}

QCoro::Task<> PosController::refreshTabs()
{
    return m_tabsReload.request();
}

QCoro::Task<> PosController::loadTabs()
{
    QPointer<PosController> self(this);
    bool noAnswer = false;
    auto loading = loaded(m_api.orders(m_restaurantId, QStringLiteral("open"), 100), &noAnswer);
    std::optional<QList<PosOrder>> tabs = co_await std::move(loading);
    if (!self)
        co_return;
    // The same open tabs as before, from a platform that answered before, tell no one: the till is
    // not redrawn for them. The active tab is one of them, and stays as it was too.
    const bool unchanged = tabs && *tabs == m_tabs && m_online;
    const std::optional<PosOrder> activeBefore = m_activeTab;
    if (tabs) {
        m_tabs = std::move(*tabs);
        setReached(true);
        if (m_activeTab) {
            const QString id = m_activeTab->id;
            const auto fresh =
                std::find_if(m_tabs.cbegin(), m_tabs.cend(), [&](const PosOrder& tab) { return tab.id == id; });
            if (fresh != m_tabs.cend())
                m_activeTab = *fresh;
            else
                m_activeTab.reset();
        }
    } else if (noAnswer) {
        setReached(false);
    }
    if (!unchanged || m_activeTab != activeBefore)
        notify();
}

QCoro::Task<> PosController::refreshToday()
{
    QPointer<PosController> self(this);
    bool noAnswer = false;
    auto loading = loaded(m_api.orders(m_restaurantId, QStringLiteral("today"), 200), &noAnswer);
    std::optional<QList<PosOrder>> today = co_await std::move(loading);
    if (!self)
        co_return;
    if (today) {
        m_today = std::move(*today);
        setReached(true);
    } else if (noAnswer) {
        setReached(false);
    }
    notify();
}

QCoro::Task<> PosController::refreshShift()
{
    return m_shiftReload.request();
}

QCoro::Task<> PosController::loadShift()
{
    QPointer<PosController> self(this);
    bool noAnswer = false;
    auto loading = loaded(m_api.currentShift(m_restaurantId), &noAnswer);
    std::optional<std::optional<PosShift>> shift = co_await std::move(loading);
    if (!self)
        co_return;
    if (shift) {
        m_shift = std::move(*shift);
        setReached(true);
    } else if (noAnswer) {
        setReached(false);
    }
    notify();
}

QCoro::Task<> PosController::refreshHolds()
{
    QPointer<PosController> self(this);
    bool noAnswer = false;
    auto loading = loaded(m_api.holds(m_restaurantId), &noAnswer);
    std::optional<QList<QJsonObject>> holds = co_await std::move(loading);
    if (!self)
        co_return;
    if (holds)
        m_holds = std::move(*holds);
    notify();
}

QCoro::Task<ZReport> PosController::zReport(std::optional<QString> date)
{
    // A report read now and then (over a slow path, for a big day) says nothing of the counter's
    // connection: its own polls and operations decide the offline strip.
    auto loading = direct(m_api.zReport(m_restaurantId, std::move(date)), false);
    co_return co_await std::move(loading);
}

// ---- menu ----

const QList<MenuItem>& PosController::visibleItems(const QString& languageCode)
{
    m_index.ensure(m_menu, m_menuGeneration);
    return m_index.visible(m_menu, m_category, m_query, languageCode);
}

const QStringList& PosController::categories()
{
    m_index.ensure(m_menu, m_menuGeneration);
    return m_index.categories();
}

void PosController::setCategory(std::optional<QString> category)
{
    m_category = std::move(category);
    if (!m_disposed)
        emit menuViewChanged();
}

void PosController::setQuery(const QString& query)
{
    m_query = query;
    if (!m_disposed)
        emit menuViewChanged();
}

// ---- cart ----

void PosController::addLine(const CartLine& line)
{
    m_cart.add(line);
    notify();
}

void PosController::changeQuantity(const CartLine& line, int delta)
{
    const QString signature = line.signature();
    const auto found = std::find_if(m_cart.lines.begin(), m_cart.lines.end(),
                                    [&](const CartLine& one) { return one.signature() == signature; });
    if (found == m_cart.lines.end())
        return;
    const int quantity = found->quantity + delta;
    if (quantity < 1)
        m_cart.lines.erase(found);
    else
        found->quantity = std::min(quantity, 99);
    notify();
}

void PosController::clearCart()
{
    m_cart.clear();
    m_activeTab.reset();
    notify();
}

void PosController::toggleRush()
{
    m_cart.rush = !m_cart.rush;
    notify();
}

void PosController::setNote(const QString& text)
{
    m_cart.note = text.trimmed();
    notify();
}

void PosController::setGuest(const QString& text)
{
    m_cart.guestName = text.trimmed();
    notify();
}

void PosController::setTable(const QString& text)
{
    m_cart.tableLabel = text.trimmed();
    notify();
}

void PosController::setType(const QString& type)
{
    m_cart.type = type;
    notify();
}

void PosController::setDiscount(std::optional<DiscountDraft> discount)
{
    m_cart.discount = std::move(discount);
    notify();
}

bool PosController::cartReady() const
{
    return !m_cart.isEmpty() && (m_cart.type != kPosControllerTable || !m_cart.tableLabel.isEmpty() || m_activeTab);
}

PendingOp PosController::operation(const QString& kind, const QString& path, const QJsonObject& body,
                                   const QString& label) const
{
    return PendingOp{body.value(QStringLiteral("opKey")).toString(),
                     kind,
                     path,
                     body,
                     label,
                     m_clock.now().toLocalTime(),
                     std::nullopt};
}

QCoro::Task<std::optional<PosOrder>> PosController::submitQueued(PendingOp op)
{
    // Only once the operation is on disk may the cashier hear it was saved.
    if (m_outbox->enqueue(op)) {
        auto sending = flushWithin(op);
        notify();
        co_return co_await std::move(sending);
    }
    // It could not be stored: it goes out at once like an action that is never queued, and when
    // that fails the cashier hears of the failure and why it was not saved, instead of "saved".
    notify();
    auto sending = sendDirect(op, m_outbox->storeProblem().value_or(StoreProblem::other));
    co_return co_await std::move(sending);
}

QCoro::Task<PosOrder> PosController::sendDirect(const PendingOp& op, std::optional<StoreProblem> notSaved)
{
    if (!notSaved)
        return m_outbox->sendDirect(op);
    qDebug().noquote() << kCounterLogTag << "an operation could not be stored; it is sent without being kept";
    return notSavedFor(m_outbox->sendDirect(op), *notSaved);
}

QCoro::Task<std::optional<PosOrder>> PosController::flushWithin(PendingOp op)
{
    auto sending = SharedOperation<std::optional<PosOrder>>::start(m_outbox->flushOne(op));
    auto bounded = sending.endsWithin(m_timing.answerWait);
    const bool ended = co_await std::move(bounded);
    // No answer yet: the attempt runs on and the outbox takes its answer whenever it comes, once (a
    // replay never posts an operation in flight, and a later one posts the same key); a refusal
    // then shows among the refused operations.
    if (!ended && !sending.isFinished())
        co_return std::nullopt;
    auto answer = sending.wait();
    co_return co_await std::move(answer);
}

QCoro::Task<CartSend> PosController::send(std::optional<QString> managerPin)
{
    if (!cartReady())
        co_return CartSend{};
    std::optional<PosOrder> target = m_activeTab;
    if (!target && m_cart.type == kPosControllerTable) {
        // A table with an open tab gets an addition, not a second order.
        const auto open = std::find_if(m_tabs.cbegin(), m_tabs.cend(), [&](const PosOrder& tab) {
            return tab.type == kPosControllerTable && tab.tableLabel.value_or(QString()) == m_cart.tableLabel;
        });
        if (open != m_tabs.cend())
            target = *open;
    }
    const QString key = keyFor(target);
    const PendingOp op =
        target ? operation(PendingOp::add, PosApi::orderOperationPath(target->id, u"lines"), m_cart.toAdditionJson(key),
                           numberLabel(*target))
               : operation(PendingOp::create, QStringLiteral("/orders"), m_cart.toOrderJson(key, managerPin),
                           m_cart.type == kPosControllerTable ? m_cart.tableLabel : m_cart.guestName);
    const SetAsideCart sent{key, op.label, m_cart, target, true, std::nullopt};
    const bool queueable = !managerPin && (target || !m_cart.discount);
    const bool queued = queueable && m_outbox->enqueue(op);
    // From here on the cart is the next customer's, however this send ends.
    m_cart.clear();
    m_activeTab.reset();
    notify();
    if (queued) {
        auto sending = flushWithin(op);
        const std::optional<PosOrder> order = co_await std::move(sending);
        co_return CartSend{order, false, key};
    }
    // Sent directly: with a manager PIN, with a discount (the platform may ask for a manager), or
    // because it could not be stored; then its cart comes back when the send fails.
    std::optional<StoreProblem> notSaved;
    if (queueable)
        notSaved = m_outbox->storeProblem().value_or(StoreProblem::other);
    auto sending = sendAnswered(op, sent, notSaved);
    co_return co_await std::move(sending);
}

QCoro::Task<CartSend> PosController::sendAnswered(PendingOp op, SetAsideCart sent, std::optional<StoreProblem> notSaved)
{
    QPointer<PosController> self(this);
    const QString key = sent.key;
    auto sending = SharedOperation<PosOrder>::start(sendDirect(op, notSaved));
    // The emptied cart waits in its strip from the start, with Cancel: the cashier sees where it went.
    m_setAside.append(std::move(sent));
    notify();
    auto bounded = sending.endsWithin(m_timing.answerWait);
    const bool ended = co_await std::move(bounded);
    if (self && !ended && !sending.isFinished()) {
        launchTask(settleSetAside(key, sending), kCounterLogTag, this);
        co_return CartSend{std::nullopt, true, key};
    }
    std::optional<PosOrder> order;
    std::optional<ActionFailure> failure;
    try {
        auto answer = sending.wait();
        order = co_await std::move(answer);
    } catch (const ActionFailure& refused) {
        failure = refused;
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "a direct send failed:" << error.what();
        failure = ActionFailure(ActionFailKind::generic);
    }
    if (!self) {
        if (failure)
            throw *failure;
        co_return CartSend{order, false, key};
    }
    switch (settle(key, failure)) {
    case Settled::taken:
        co_return CartSend{order, false, key};
    case Settled::back:
        // Back in the cart as it was, to be sent again, with the manager's PIN if need be.
        throw *failure;
    case Settled::left:
        break;
    }
    co_return CartSend{std::nullopt, true, key};
}

QCoro::Task<> PosController::settleSetAside(QString key, SharedOperation<PosOrder> sending)
{
    QPointer<PosController> self(this);
    std::optional<PosOrder> order;
    std::optional<ActionFailure> failure;
    try {
        auto answer = sending.wait();
        order = co_await std::move(answer);
    } catch (const ActionFailure& refused) {
        failure = refused;
    } catch (const std::exception&) {
        failure = ActionFailure(ActionFailKind::generic);
    }
    if (!self)
        co_return;
    const Settled settled = settle(key, failure);
    if (m_disposed)
        co_return;
    if (settled == Settled::taken)
        emit setAsideTaken(key, *order);
    else if (settled == Settled::back)
        emit cameBack(key, *failure);
}

PosController::Settled PosController::settle(const QString& key, const std::optional<ActionFailure>& failure)
{
    const auto found = findSetAside(key);
    // The cashier stopped waiting and it came back into the cart already.
    if (found == m_setAside.end())
        return Settled::left;
    const bool waited = found->waiting;
    if (!failure) {
        // The platform took it, even after the cashier stopped waiting: the sale exists and was
        // reported as every sale is; given back, the cart would be sold twice.
        m_setAside.erase(found);
        notify();
        return waited ? Settled::taken : Settled::left;
    }
    // The cashier stopped waiting: it came back already.
    if (waited && comeBack(found, failure))
        return Settled::back;
    return Settled::left;
}

bool PosController::comeBack(QList<SetAsideCart>::iterator found, std::optional<ActionFailure> failure)
{
    found->waiting = false;
    found->failure = std::move(failure);
    // Never over a cart the cashier began meanwhile: it waits set aside to be taken back.
    if (!untouchedSince(*found)) {
        notify();
        return false;
    }
    const SetAsideCart back = *found;
    m_setAside.erase(found);
    putBack(back);
    return true;
}

QList<SetAsideCart>::iterator PosController::findSetAside(const QString& key)
{
    return std::find_if(m_setAside.begin(), m_setAside.end(), [&](const SetAsideCart& one) { return one.key == key; });
}

bool PosController::untouchedSince(const SetAsideCart& sent) const
{
    // What the send left: the cart emptied, its type and table kept.
    Cart left = sent.cart;
    left.clear();
    return !m_activeTab && m_cart == left;
}

void PosController::putBack(const SetAsideCart& sent)
{
    m_cart = sent.cart;
    m_activeTab = sent.tab;
    // Its send ended without the platform refusing it: the sale may exist there. Sent again as it
    // is, it goes with the same key, so the platform answers with that sale instead of a second one.
    m_keptKey.reset();
    if (sent.failure && !sent.failure->refusal())
        m_keptKey = KeptKey{sent.key, sent.cart, sent.tab ? std::optional(sent.tab->id) : std::nullopt};
    notify();
}

QString PosController::keyFor(const std::optional<PosOrder>& target)
{
    const std::optional<KeptKey> kept = std::exchange(m_keptKey, std::nullopt);
    const std::optional<QString> tabId = target ? std::optional(target->id) : std::nullopt;
    // A changed cart is another sale: the one that may exist would hide the change.
    if (kept && kept->cart == m_cart && kept->tabId == tabId)
        return kept->key;
    return newKey();
}

void PosController::stopWaiting(const QString& key)
{
    const auto found = findSetAside(key);
    if (found != m_setAside.end() && found->waiting)
        comeBack(found, std::nullopt);
}

bool PosController::waitsFor(const QString& key) const
{
    return std::any_of(m_setAside.cbegin(), m_setAside.cend(),
                       [&](const SetAsideCart& one) { return one.key == key && one.waiting; });
}

bool PosController::canTakeBack() const
{
    return m_cart.isEmpty() && !m_activeTab;
}

bool PosController::takeBack(const QString& key)
{
    const auto found = findSetAside(key);
    if (found == m_setAside.end() || found->waiting || !canTakeBack())
        return false;
    const SetAsideCart back = *found;
    m_setAside.erase(found);
    putBack(back);
    return true;
}

// ---- tabs and orders ----

void PosController::openTab(const PosOrder& order)
{
    m_activeTab = order;
    m_cart.type = order.type;
    m_cart.tableLabel = order.tableLabel.value_or(QString());
    notify();
}

void PosController::closeTab()
{
    m_activeTab.reset();
    notify();
}

template <class T> QCoro::Task<T> PosController::direct(QCoro::Task<T> call, bool tellsConnection)
{
    QPointer<PosController> self(this);
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(call);
            if (self && tellsConnection)
                setReached(true);
        } else {
            T value = co_await std::move(call);
            if (self && tellsConnection)
                setReached(true);
            co_return value;
        }
    } catch (const ApiException& error) {
        if (self) {
            if (error.status() == 0 && tellsConnection)
                setReached(false);
            notify();
        }
        throw mapActionError(error);
    } catch (const ActionFailure&) {
        throw;
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "an answer does not read:" << error.what();
        throw ActionFailure(ActionFailKind::generic);
    }
}

QCoro::Task<> PosController::markReady(PosOrder order)
{
    QPointer<PosController> self(this);
    auto marking = direct(m_api.markInStoreReady(m_restaurantId, order.id));
    co_await std::move(marking);
    if (!self)
        co_return;
    auto today = refreshToday();
    auto tabs = refreshTabs();
    co_await std::move(today);
    co_await std::move(tabs);
}

QCoro::Task<PosOrder> PosController::cancelOrder(PosOrder order, QString reason, std::optional<QString> managerPin)
{
    QPointer<PosController> self(this);
    QJsonObject body{{QStringLiteral("opKey"), newKey()}, {QStringLiteral("reason"), reason}};
    if (managerPin)
        body.insert(QStringLiteral("managerPin"), *managerPin);
    auto cancelling = direct(m_api.run(m_restaurantId, PosApi::orderOperationPath(order.id, u"cancel"), body));
    const QJsonObject answer = co_await std::move(cancelling);
    if (self) {
        auto tabs = refreshTabs();
        auto shift = refreshShift();
        co_await std::move(tabs);
        co_await std::move(shift);
    }
    co_return orderFrom(answer);
}

QCoro::Task<std::optional<PosOrder>> PosController::pay(PosOrder order, QJsonArray payments)
{
    const QJsonObject body{{QStringLiteral("opKey"), newKey()}, {QStringLiteral("payments"), payments}};
    auto submitting =
        submitQueued(operation(PendingOp::pay, PosApi::orderOperationPath(order.id, u"pay"), body, numberLabel(order)));
    co_return co_await std::move(submitting);
}

QCoro::Task<qint64> PosController::shareOfLines(PosOrder order, QList<qint64> lineIds)
{
    auto asking = direct(m_api.splitPreview(m_restaurantId, order.id, std::nullopt, lineIds));
    const QJsonObject answer = co_await std::move(asking);
    co_return JsonRecordReader::looseIntegerOf(answer.value(QStringLiteral("shareMinor")));
}

QCoro::Task<QList<qint64>> PosController::splitEqually(PosOrder order, int parts)
{
    auto asking = direct(m_api.splitPreview(m_restaurantId, order.id, parts, std::nullopt));
    const QJsonObject answer = co_await std::move(asking);
    QList<qint64> amounts;
    for (const QJsonValue& amount : answer.value(QStringLiteral("amountsMinor")).toArray())
        amounts.append(JsonRecordReader::looseIntegerOf(amount));
    co_return amounts;
}

// ---- holds ----

QCoro::Task<> PosController::holdCart(QString label)
{
    if (m_cart.isEmpty())
        co_return;
    QPointer<PosController> self(this);
    auto holding = direct(m_api.hold(m_restaurantId, label, m_cart.toHoldJson()));
    co_await std::move(holding);
    if (!self)
        co_return;
    m_cart.clear();
    m_activeTab.reset();
    auto reloading = refreshHolds();
    co_await std::move(reloading);
}

QCoro::Task<int> PosController::resumeHold(QString id)
{
    QPointer<PosController> self(this);
    // Names and prices come from today's menu: loaded now, so a counter that started without it (or
    // a menu changed since) serves the held lines. Without it the hold stays on the platform: taken
    // off, its lines would be skipped and lost.
    auto loadingMenu = loadMenu();
    co_await std::move(loadingMenu);
    if (!self)
        co_return 0;
    notify();
    if (m_menuError)
        throw ActionFailure(*m_menuError);
    const auto listed = std::find_if(m_holds.cbegin(), m_holds.cend(), [&](const QJsonObject& hold) {
        return JsonRecordReader::looseTextOf(hold.value(QStringLiteral("id"))) == id;
    });
    if (listed != m_holds.cend() && listed->value(QStringLiteral("cart")).isObject()) {
        // Nothing of it is on the menu any more: it stays on hold rather than coming back empty.
        Cart trial;
        try {
            const int gone = resumeHeldCart(trial, listed->value(QStringLiteral("cart")).toObject(), m_menu);
            if (trial.isEmpty() && gone > 0)
                throw ActionFailure(ActionFailKind::unavailable);
        } catch (const JsonReadError&) {
            // Read again from the platform's answer below, which decides.
        }
    }
    auto taking = direct(m_api.takeHold(m_restaurantId, id));
    const QJsonObject answer = co_await std::move(taking);
    const QJsonValue held = answer.value(QStringLiteral("cart"));
    if (!held.isObject())
        throw ActionFailure(ActionFailKind::generic);
    if (!self)
        co_return 0;
    int skipped = 0;
    try {
        // Prices and names come from today's menu, never from the held cart.
        skipped = resumeHeldCart(m_cart, held.toObject(), m_menu);
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "a held cart does not read:" << error.what();
        throw ActionFailure(ActionFailKind::generic);
    }
    m_activeTab.reset();
    auto reloading = refreshHolds();
    co_await std::move(reloading);
    if (self)
        notify();
    co_return skipped;
}

// ---- shift ----

QCoro::Task<> PosController::openShift(qint64 openingFloatMinor)
{
    QPointer<PosController> self(this);
    const QJsonObject body{{QStringLiteral("opKey"), newKey()},
                           {QStringLiteral("openingFloatMinor"), openingFloatMinor}};
    auto opening = direct(m_api.run(m_restaurantId, QStringLiteral("/shifts/open"), body));
    const QJsonObject answer = co_await std::move(opening);
    const PosShift shift = shiftFrom(answer);
    if (!self)
        co_return;
    m_shift = shift;
    notify();
}

QCoro::Task<PosShift> PosController::closeShift(qint64 countedMinor, QString note)
{
    // Closed on another device meanwhile: nothing to close here.
    if (!m_shift)
        throw ActionFailure(ActionFailKind::noShift, QStringLiteral("NO_OPEN_SHIFT"));
    QPointer<PosController> self(this);
    QJsonObject body{{QStringLiteral("opKey"), newKey()}, {QStringLiteral("countedMinor"), countedMinor}};
    if (!note.isEmpty())
        body.insert(QStringLiteral("note"), note);
    auto closing = direct(m_api.run(m_restaurantId, PosApi::shiftClosePath(m_shift->id), body));
    const QJsonObject answer = co_await std::move(closing);
    const PosShift closed = shiftFrom(answer);
    if (self) {
        m_shift.reset();
        notify();
    }
    co_return closed;
}

QCoro::Task<> PosController::cashMove(QString kind, qint64 amountMinor, QString reason)
{
    QPointer<PosController> self(this);
    const QJsonObject body{{QStringLiteral("opKey"), newKey()},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("amountMinor"), amountMinor},
                           {QStringLiteral("reason"), reason}};
    auto moving = direct(m_api.run(m_restaurantId, QStringLiteral("/shifts/cash-moves"), body));
    co_await std::move(moving);
    if (!self)
        co_return;
    auto reloading = refreshShift();
    co_await std::move(reloading);
}

// ---- queue ----

QCoro::Task<> PosController::flush()
{
    countWaitingOfOthers();
    auto replaying = m_outbox->flush();
    co_await std::move(replaying);
}

void PosController::countWaitingOfOthers()
{
    const int waiting = m_store.waitingOfOthers();
    if (waiting == m_waitingOfOthers)
        return;
    m_waitingOfOthers = waiting;
    notify();
}

void PosController::dismissFailed(const PendingOp& op)
{
    m_outbox->dismissFailed(op.opKey);
}

void PosController::giveUp(const PendingOp& op)
{
    m_outbox->giveUp(op.opKey);
}

} // namespace velmora
