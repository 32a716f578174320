#include "velmora_restaurant/counter/state/pos_sale.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/domain/held_cart.h"
#include "velmora_restaurant/counter/state/pos_connection.h"
#include "velmora_restaurant/counter/state/pos_queue_sync.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

const QString kTableType = QStringLiteral("TABLE");

QString numberLabel(const PosOrder& order)
{
    return QLatin1Char('#') + QString::number(order.number);
}

// The platform's answer to a direct send: the order it made, or why it did not.
struct SendAnswer
{
    std::optional<PosOrder> order;
    std::optional<ActionFailure> failure;
};

QCoro::Task<SendAnswer> answerOf(SharedOperation<PosOrder> sending)
{
    SendAnswer answer;
    try {
        auto waiting = sending.wait();
        answer.order = co_await std::move(waiting);
    } catch (const ActionFailure& refused) {
        answer.failure = refused;
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "a direct send failed:" << error.what();
        answer.failure = ActionFailure(ActionFailKind::generic);
    }
    co_return answer;
}

} // namespace

PosSale::PosSale(PosConnection& link, PosQueueSync& queue, std::chrono::milliseconds answerWait, QObject* parent)
    : QObject{parent}, m_link{link}, m_queue{queue}, m_answerWait{answerWait}
{
}

void PosSale::addLine(const CartLine& line)
{
    m_cart.add(line);
    m_link.notify();
}

void PosSale::changeQuantity(const CartLine& line, int delta)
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
    m_link.notify();
}

void PosSale::clearCart()
{
    m_cart.clear();
    m_activeTab.reset();
    m_link.notify();
}

void PosSale::toggleRush()
{
    m_cart.rush = !m_cart.rush;
    m_link.notify();
}

void PosSale::setNote(const QString& text)
{
    m_cart.note = text.trimmed();
    m_link.notify();
}

void PosSale::setGuest(const QString& text)
{
    m_cart.guestName = text.trimmed();
    m_link.notify();
}

void PosSale::setTable(const QString& text)
{
    m_cart.tableLabel = text.trimmed();
    m_link.notify();
}

void PosSale::setType(const QString& type)
{
    m_cart.type = type;
    m_link.notify();
}

void PosSale::setDiscount(std::optional<DiscountDraft> discount)
{
    m_cart.discount = std::move(discount);
    m_link.notify();
}

bool PosSale::cartReady() const
{
    return !m_cart.isEmpty() && (m_cart.type != kTableType || !m_cart.tableLabel.isEmpty() || m_activeTab);
}

QCoro::Task<CartSend> PosSale::send(QList<PosOrder> openTabs, std::optional<QString> managerPin)
{
    if (!cartReady())
        co_return CartSend{};
    std::optional<PosOrder> target = m_activeTab;
    if (!target && m_cart.type == kTableType) {
        // A table with an open tab gets an addition, not a second order.
        const auto open = std::find_if(openTabs.cbegin(), openTabs.cend(), [&](const PosOrder& tab) {
            return tab.type == kTableType && tab.tableLabel.value_or(QString()) == m_cart.tableLabel;
        });
        if (open != openTabs.cend())
            target = *open;
    }
    const QString key = keyFor(target);
    const PendingOp op =
        target ? m_link.operation(PendingOp::add, PosApi::orderOperationPath(target->id, u"lines"),
                                  m_cart.toAdditionJson(key), numberLabel(*target))
               : m_link.operation(PendingOp::create, QStringLiteral("/orders"), m_cart.toOrderJson(key, managerPin),
                                  m_cart.type == kTableType ? m_cart.tableLabel : m_cart.guestName);
    const SetAsideCart sent{key, op.label, m_cart, target, true, std::nullopt};
    const bool queueable = !managerPin && (target || !m_cart.discount);
    const bool queued = queueable && m_queue.enqueue(op);
    // From here on the cart is the next customer's, however this send ends.
    m_cart.clear();
    m_activeTab.reset();
    m_link.notify();
    if (queued) {
        auto sending = m_queue.flushWithin(op);
        const std::optional<PosOrder> order = co_await std::move(sending);
        co_return CartSend{order, false, key};
    }
    // Sent directly: with a manager PIN, with a discount (the platform may ask for a manager), or
    // because it could not be stored; then its cart comes back when the send fails.
    std::optional<StoreProblem> notSaved;
    if (queueable)
        notSaved = m_queue.storageProblem().value_or(StoreProblem::other);
    auto sending = sendAnswered(op, sent, notSaved);
    co_return co_await std::move(sending);
}

QCoro::Task<CartSend> PosSale::sendAnswered(PendingOp op, SetAsideCart sent, std::optional<StoreProblem> notSaved)
{
    QPointer<PosSale> self(this);
    const QString key = sent.key;
    auto sending = SharedOperation<PosOrder>::start(m_queue.sendDirect(op, notSaved));
    // The emptied cart waits in its strip from the start, with Cancel: the cashier sees where it went.
    m_setAside.append(std::move(sent));
    m_link.notify();
    auto bounded = sending.endsWithin(m_answerWait);
    const bool ended = co_await std::move(bounded);
    if (self && !ended && !sending.isFinished()) {
        launchTask(settleSetAside(key, sending), kCounterLogTag, this);
        co_return CartSend{std::nullopt, true, key};
    }
    auto answering = answerOf(sending);
    const auto [order, failure] = co_await std::move(answering);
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

QCoro::Task<> PosSale::settleSetAside(QString key, SharedOperation<PosOrder> sending)
{
    QPointer<PosSale> self(this);
    auto answering = answerOf(sending);
    const auto [order, failure] = co_await std::move(answering);
    if (!self)
        co_return;
    const Settled settled = settle(key, failure);
    if (m_link.disposed())
        co_return;
    if (settled == Settled::taken)
        emit setAsideTaken(key, *order);
    else if (settled == Settled::back)
        emit cameBack(key, *failure);
}

PosSale::Settled PosSale::settle(const QString& key, const std::optional<ActionFailure>& failure)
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
        m_link.notify();
        return waited ? Settled::taken : Settled::left;
    }
    // The cashier stopped waiting: it came back already.
    if (waited && comeBack(found, failure))
        return Settled::back;
    return Settled::left;
}

bool PosSale::comeBack(QList<SetAsideCart>::iterator found, std::optional<ActionFailure> failure)
{
    found->waiting = false;
    found->failure = std::move(failure);
    // Never over a cart the cashier began meanwhile: it waits set aside to be taken back.
    if (!untouchedSince(*found)) {
        m_link.notify();
        return false;
    }
    const SetAsideCart back = *found;
    m_setAside.erase(found);
    putBack(back);
    return true;
}

QList<SetAsideCart>::iterator PosSale::findSetAside(const QString& key)
{
    return std::find_if(m_setAside.begin(), m_setAside.end(), [&](const SetAsideCart& one) { return one.key == key; });
}

bool PosSale::untouchedSince(const SetAsideCart& sent) const
{
    // What the send left: the cart emptied, its type and table kept.
    Cart left = sent.cart;
    left.clear();
    return !m_activeTab && m_cart == left;
}

void PosSale::putBack(const SetAsideCart& sent)
{
    m_cart = sent.cart;
    m_activeTab = sent.tab;
    // Its send ended without the platform refusing it: the sale may exist there. Sent again as it
    // is, it goes with the same key, so the platform answers with that sale instead of a second one.
    m_keptKey.reset();
    if (sent.failure && !sent.failure->refusal())
        m_keptKey = KeptKey{sent.key, sent.cart, sent.tab ? std::optional(sent.tab->id) : std::nullopt};
    m_link.notify();
}

QString PosSale::keyFor(const std::optional<PosOrder>& target)
{
    const std::optional<KeptKey> kept = std::exchange(m_keptKey, std::nullopt);
    const std::optional<QString> tabId = target ? std::optional(target->id) : std::nullopt;
    // A changed cart is another sale: the one that may exist would hide the change.
    if (kept && kept->cart == m_cart && kept->tabId == tabId)
        return kept->key;
    return m_link.newKey();
}

void PosSale::stopWaiting(const QString& key)
{
    const auto found = findSetAside(key);
    if (found != m_setAside.end() && found->waiting)
        comeBack(found, std::nullopt);
}

bool PosSale::waitsFor(const QString& key) const
{
    return std::any_of(m_setAside.cbegin(), m_setAside.cend(),
                       [&](const SetAsideCart& one) { return one.key == key && one.waiting; });
}

bool PosSale::canTakeBack() const
{
    return m_cart.isEmpty() && !m_activeTab;
}

bool PosSale::takeBack(const QString& key)
{
    const auto found = findSetAside(key);
    if (found == m_setAside.end() || found->waiting || !canTakeBack())
        return false;
    const SetAsideCart back = *found;
    m_setAside.erase(found);
    putBack(back);
    return true;
}

void PosSale::openTab(const PosOrder& order)
{
    m_activeTab = order;
    m_cart.type = order.type;
    m_cart.tableLabel = order.tableLabel.value_or(QString());
    m_link.notify();
}

void PosSale::closeTab()
{
    m_activeTab.reset();
    m_link.notify();
}

QCoro::Task<std::optional<PosOrder>> PosSale::pay(PosOrder order, QJsonArray payments)
{
    const QJsonObject body{{QStringLiteral("opKey"), m_link.newKey()}, {QStringLiteral("payments"), payments}};
    auto submitting = m_queue.submit(
        m_link.operation(PendingOp::pay, PosApi::orderOperationPath(order.id, u"pay"), body, numberLabel(order)));
    co_return co_await std::move(submitting);
}

bool PosSale::followTabs(const QList<PosOrder>& tabs)
{
    if (!m_activeTab)
        return false;
    const std::optional<PosOrder> before = m_activeTab;
    const QString id = m_activeTab->id;
    const auto fresh = std::find_if(tabs.cbegin(), tabs.cend(), [&](const PosOrder& tab) { return tab.id == id; });
    if (fresh != tabs.cend())
        m_activeTab = *fresh;
    else
        m_activeTab.reset();
    return m_activeTab != before;
}

void PosSale::empty()
{
    m_cart.clear();
    m_activeTab.reset();
}

int PosSale::takeHeld(const QJsonObject& held, const QList<MenuItem>& menu)
{
    // Prices and names come from today's menu, never from the held cart.
    const int skipped = resumeHeldCart(m_cart, held, menu);
    m_activeTab.reset();
    return skipped;
}

} // namespace velmora
