#pragma once

#include "velmora_foundation/core/tasks/rerun_on_request.h"
#include "velmora_restaurant/counter/domain/pos_order.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

class PosConnection;
class PosShiftState;

// What the counter's sheets show: the open tabs (polled while the counter is watched), today's
// orders and the held carts, with the actions on an order that are sent directly.
class PosSheetData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosSheetData)

public:
    // Told the open tabs each time they come, before the counter is told: whether the open tab
    // chosen for additions changed with them.
    using TabFollower = std::function<bool(const QList<PosOrder>& tabs)>;

    // `link` and `shift` must outlive it; `tabsRefresh`: how often the open tabs are reloaded.
    PosSheetData(PosConnection& link, PosShiftState& shift, std::chrono::milliseconds tabsRefresh,
                 QObject* parent = nullptr);

    void setTabFollower(TabFollower follower) { m_follower = std::move(follower); }

    const QList<PosOrder>& tabs() const { return m_tabs; }
    const QList<PosOrder>& today() const { return m_today; }
    // {"id", "label", "cart"} as the platform keeps them.
    const QList<QJsonObject>& holds() const { return m_holds; }

    // Arms the open tabs' poll once the first load has ended, when the counter is watched.
    void startPolling();
    void stop();
    // See PosController::setWatched().
    void setWatched(bool watched);
    bool tabsPollScheduled() const { return m_tabsTimer.isActive(); }

    // Reloads the open tabs; asked while a reload runs, it reloads once more after it: a replay
    // taking many operations in a row reloads a few times, not once each.
    QCoro::Task<> refreshTabs();
    QCoro::Task<> refreshToday();
    QCoro::Task<> refreshHolds();
    QCoro::Task<> markReady(PosOrder order);
    QCoro::Task<PosOrder> cancelOrder(PosOrder order, QString reason, std::optional<QString> managerPin);
    QCoro::Task<qint64> shareOfLines(PosOrder order, QList<qint64> lineIds);
    QCoro::Task<QList<qint64>> splitEqually(PosOrder order, int parts);

private:
    QCoro::Task<> loadTabs();

    PosConnection& m_link;
    PosShiftState& m_shift;
    std::chrono::milliseconds m_tabsRefresh;
    TabFollower m_follower;
    QList<PosOrder> m_tabs;
    QList<PosOrder> m_today;
    QList<QJsonObject> m_holds;
    bool m_watched{true};
    QTimer m_tabsTimer;
    RerunOnRequest m_tabsReload;
};

} // namespace velmora
