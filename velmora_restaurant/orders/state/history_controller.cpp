/*
 * Filter changes end in load(), which takes a new generation number and starts a coroutine with a
 * snapshot of the filters. more() keeps the current number and asks from the count of orders
 * already held. After its wait each coroutine checks that the controller lives, is not disposed
 * and is still on that generation, and only then touches the list and tells the listeners.
 */
#include "velmora_restaurant/orders/state/history_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"

#include <QPointer>

namespace velmora {

namespace {
}

HistoryController::HistoryController(OrdersApi& api, QString orgId, QObject* parent)
    : QObject{parent}, m_api{api}, m_orgId{std::move(orgId)}
{
}

HistoryController::~HistoryController() = default;

// " 42 " gives 42, while an empty text, "42a" or a number too large for 64 bits gives none. The
// request then carries no number, although hasFilters() still counts the text.
std::optional<qint64> HistoryController::number() const
{
    const QString trimmed = m_query.trimmed();
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

bool HistoryController::hasFilters() const
{
    return !m_statuses.isEmpty() || m_from || m_to || !m_query.isEmpty();
}

HistoryController::Filters HistoryController::filters() const
{
    return Filters{m_from, m_to, number(), m_statuses};
}

void HistoryController::notify()
{
    if (!m_disposed)
        emit changed();
}

void HistoryController::load()
{
    if (m_disposed)
        return;
    // Raised before the request starts, so answers to earlier loads and pages no longer match when
    // they arrive.
    const quint64 generation = ++m_generation;
    m_loading = true;
    // A further page of the previous filters no longer belongs to this list.
    m_loadingMore = false;
    m_error = ShopError::none;
    notify();
    launchTask(runLoad(generation, filters()), kOrdersLogTag, this);
}

QCoro::Task<> HistoryController::runLoad(quint64 generation, Filters filters)
{
    QPointer<HistoryController> self(this);
    std::optional<OrderHistoryPage> page;
    ShopError failure = ShopError::none;
    try {
        auto call = m_api.history(m_orgId, filters.from, filters.to, filters.number, filters.statuses, 0);
        page = co_await std::move(call);
    } catch (const ApiException& error) {
        failure = mapShopError(error);
    } catch (...) {
        failure = ShopError::generic;
    }
    // self comes first because the other two tests read members. A stale answer leaves m_loading
    // alone: the newer load still needs it.
    if (!self || m_disposed || generation != m_generation)
        co_return;
    if (page) {
        m_orders = std::move(page->orders);
        m_total = page->total;
    } else {
        // The orders and total of the last good load stay in place beside the error.
        m_error = failure;
    }
    m_loading = false;
    notify();
}

void HistoryController::more()
{
    if (m_disposed || m_loadingMore || !hasMore())
        return;
    m_loadingMore = true;
    notify();
    // The offset is the number of orders held: with 30 of 45 loaded, the next page starts at 30.
    launchTask(runMore(m_generation, filters(), int(m_orders.size())), kOrdersLogTag, this);
}

QCoro::Task<> HistoryController::runMore(quint64 generation, Filters filters, int offset)
{
    QPointer<HistoryController> self(this);
    std::optional<OrderHistoryPage> page;
    try {
        auto call = m_api.history(m_orgId, filters.from, filters.to, filters.number, filters.statuses, offset);
        page = co_await std::move(call);
    } catch (...) {
        // A further page only tells that it failed.
    }
    if (!self || m_disposed || generation != m_generation)
        co_return;
    if (page) {
        QList<Order> orders = m_orders;
        orders.append(page->orders);
        m_orders = std::move(orders);
        // hasMore() compares against this count, so it follows the newest answer.
        m_total = page->total;
    } else {
        // The loaded pages stay, and the flag cleared below lets the same page be asked for again.
        m_error = ShopError::generic;
    }
    m_loadingMore = false;
    notify();
}

void HistoryController::setRange(std::optional<QString> from, std::optional<QString> to)
{
    m_from = std::move(from);
    m_to = std::move(to);
    load();
}

void HistoryController::toggleStatus(OrderStatus status)
{
    QList<OrderStatus> statuses = m_statuses;
    if (statuses.contains(status))
        statuses.removeAll(status);
    else
        statuses.append(status);
    m_statuses = std::move(statuses);
    load();
}

void HistoryController::search(const QString& query)
{
    m_query = query;
    load();
}

void HistoryController::clearFilters()
{
    m_statuses.clear();
    m_from.reset();
    m_to.reset();
    m_query.clear();
    load();
}

void HistoryController::dispose()
{
    m_disposed = true;
    disconnect(this, &HistoryController::changed, nullptr, nullptr);
}

} // namespace velmora
