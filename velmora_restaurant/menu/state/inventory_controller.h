#pragma once

#include "velmora_foundation/core/tasks/disposable_notifier.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/menu/domain/stock_list.h"
#include "velmora_restaurant/menu/state/inventory_error.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

class InventoryApi;

// The stock per menu item of one restaurant: the list, reloaded every minute and on request, and
// the changes (set a count or stop tracking, restock, waste). A failed load shows only while no
// list was ever loaded; after that the list stays and later failures go unreported. Refreshes are
// not serialised: the last answer to arrive wins. After dispose() (or destruction) the timer is
// stopped and nothing notifies again; answers still on their way change the fields silently.
class InventoryController : public DisposableNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(InventoryController)

public:
    static constexpr std::chrono::milliseconds defaultRefreshInterval{std::chrono::seconds(60)};

    // `api` must outlive the controller. Nothing is sent before start() or refresh().
    InventoryController(InventoryApi& api, QString restaurantId,
                        std::chrono::milliseconds refreshInterval = defaultRefreshInterval, QObject* parent = nullptr);
    ~InventoryController() override;

    const QString& restaurantId() const { return m_restaurantId; }
    std::chrono::milliseconds refreshInterval() const { return m_timer.interval(); }
    // None until the first successful load; never removed afterwards.
    const std::optional<StockList>& list() const { return m_list; }
    // From creation until the first refresh has ended.
    bool loading() const { return m_loading; }
    // A change is running.
    bool busy() const { return m_busy; }
    InventoryError error() const { return m_error; }
    // The items that are low or out, in list order; empty while there is no list.
    QList<StockItem> alerts() const;

    // Refreshes at once without waiting, then on every tick of the interval; a second call
    // restarts the timer.
    void start();
    // Reloads the list. An ApiException sets the error only while no list was loaded; any other
    // failure propagates after the loading flag is cleared and the change notified.
    QCoro::Task<> refresh();

    // True when the platform took the change; the list is then reloaded before this completes. On
    // an ApiException the error is set and the list stays; other failures propagate.
    // A quantity of none stops tracking the item (and removes its alert level).
    QCoro::Task<bool> set(QString itemId, std::optional<int> stockQty, std::optional<int> lowThreshold = std::nullopt);
    // A signed delta: positive for InventoryApi::restock, negative for InventoryApi::waste.
    QCoro::Task<bool> adjust(QString itemId, int delta, QString reason);

    void dispose();

private:
    using Change = std::function<QCoro::Task<>(const QString& restaurantId)>;

    void tick();
    QCoro::Task<bool> run(Change change);

    InventoryApi& m_api;
    QString m_restaurantId;
    SecondTimer m_timer;
    std::optional<StockList> m_list;
    bool m_loading{true};
    bool m_busy{false};
    InventoryError m_error{InventoryError::none};
};

} // namespace velmora
