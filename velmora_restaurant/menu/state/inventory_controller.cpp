/*
 * Keeps a restaurant's stock list current and sends changes to it. start() and each timer tick
 * launch refresh(), while set() and adjust() wrap their call in a function for run(), which awaits
 * it and then refreshes too. They all share one list, one error and the same flags. The controller
 * can be destroyed during a wait, so the coroutines check a QPointer to it before touching members
 * again.
 */
#include "velmora_restaurant/menu/state/inventory_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/menu/data/inventory_api.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"

#include <QDebug>
#include <QPointer>

namespace velmora {

InventoryController::InventoryController(InventoryApi& api, QString restaurantId,
                                         std::chrono::milliseconds refreshInterval, QObject* parent)
    : DisposableNotifier(parent), m_api(api), m_restaurantId(std::move(restaurantId)), m_timer(refreshInterval)
{
    connect(&m_timer, &SecondTimer::timeout, this, &InventoryController::tick);
}

InventoryController::~InventoryController()
{
    dispose();
}

QList<StockItem> InventoryController::alerts() const
{
    QList<StockItem> alerting;
    if (m_list) {
        for (const StockItem& item : m_list->items) {
            if (item.alerting())
                alerting.append(item);
        }
    }
    return alerting;
}

void InventoryController::start()
{
    // A disposed controller must not have its timer started again.
    if (isDisposed())
        return;
    launchTask(refresh(), kMenuLogTag, this);
    m_timer.start();
}

void InventoryController::tick()
{
    launchTask(refresh(), kMenuLogTag, this);
}

QCoro::Task<> InventoryController::refresh()
{
    QPointer<InventoryController> self(this);
    auto call = m_api.list(m_restaurantId);
    std::optional<StockList> loaded;
    std::exception_ptr other;
    try {
        loaded = co_await std::move(call);
    } catch (const ApiException& e) {
        if (!self)
            co_return;
        qDebug().noquote() << kMenuLogTag << QStringLiteral("تعذّر تحميل المخزون: ") + e.toString();
        if (!m_list)
            m_error = mapInventoryError(e);
    } catch (...) {
        // Held back until the loading flag is cleared and listeners are told; rethrown at once, it
        // would leave loading() true after a failed first load.
        other = std::current_exception();
    }
    if (!self)
        co_return;
    if (loaded) {
        m_list = std::move(loaded);
        // Any good load clears the error, including one left by a refused change.
        m_error = InventoryError::none;
    }
    m_loading = false;
    notify();
    if (other)
        std::rethrow_exception(other);
}

QCoro::Task<bool> InventoryController::set(QString itemId, std::optional<int> stockQty, std::optional<int> lowThreshold)
{
    // The function captures the API pointer and copies of the arguments, not `this`, so it does
    // not depend on the controller being alive.
    InventoryApi* api = &m_api;
    return run([api, itemId, stockQty, lowThreshold](const QString& restaurantId) {
        return api->set(restaurantId, itemId, stockQty, lowThreshold);
    });
}

QCoro::Task<bool> InventoryController::adjust(QString itemId, int delta, QString reason)
{
    InventoryApi* api = &m_api;
    return run([api, itemId, delta, reason](const QString& restaurantId) {
        return api->adjust(restaurantId, itemId, delta, reason);
    });
}

QCoro::Task<bool> InventoryController::run(Change change)
{
    QPointer<InventoryController> self(this);
    m_busy = true;
    m_error = InventoryError::none;
    notify();

    auto call = change(m_restaurantId);
    try {
        co_await std::move(call);
    } catch (const ApiException& e) {
        if (!self)
            co_return false;
        qDebug().noquote()
            << kMenuLogTag
            << QStringLiteral("رفض الخادم تعديل المخزون: status=%1 code=%2").arg(e.status()).arg(e.code());
        m_error = mapInventoryError(e);
        m_busy = false;
        notify();
        co_return false;
    } catch (...) {
        if (self) {
            m_busy = false;
            notify();
        }
        throw;
    }
    if (!self)
        co_return false;
    // The change is made: a reload that fails now leaves the old list, and the change stands.
    std::exception_ptr reloadFailure;
    // refresh() notifies with busy() still true; the flag falls only after the reload has ended.
    auto reload = refresh();
    try {
        co_await std::move(reload);
    } catch (...) {
        reloadFailure = std::current_exception();
    }
    // The change was taken, so the answer is true even though the controller has gone.
    if (!self)
        co_return true;
    m_busy = false;
    notify();
    if (reloadFailure)
        std::rethrow_exception(reloadFailure);
    co_return true;
}

void InventoryController::dispose()
{
    // Notifications stop first, then the timer, so no further tick launches a refresh. The
    // destructor calls this as well, so it must bear running twice.
    stopNotifying();
    m_timer.stop();
}

} // namespace velmora
