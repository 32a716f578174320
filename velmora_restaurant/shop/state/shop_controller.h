#pragma once

#include "velmora_foundation/core/api/shop_error.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/shop/domain/auto_accept.h"
#include "velmora_restaurant/shop/domain/closure.h"
#include "velmora_restaurant/shop/domain/pause_reason.h"
#include "velmora_restaurant/shop/domain/service_settings.h"
#include "velmora_restaurant/shop/domain/shop_state.h"
#include "velmora_restaurant/shop/domain/today_summary.h"
#include "velmora_restaurant/shop/domain/weekly_hours.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

class ShopApi;

// The live shop state and today's figures of the restaurant being worked on, refreshed on a timer,
// and the one way to change the shop: every operation runs through one action wrapper that refuses
// a second action while one runs, holds the busy flag around the request, stores the answered
// state and then refreshes. One controller per home; dispose() (or destruction) stops the timer
// and every notification, and answers still on their way then change nothing.
class ShopController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ShopController)

public:
    static constexpr std::chrono::milliseconds defaultPollInterval{std::chrono::seconds(30)};
    // How long a busy mode lasts when the caller names no duration.
    static constexpr int defaultRushMinutes = 120;

    // `api` must outlive the controller. Nothing is sent before start().
    explicit ShopController(ShopApi& api, QObject* parent = nullptr);
    ShopController(ShopApi& api, std::chrono::milliseconds pollInterval, QObject* parent = nullptr);
    ~ShopController() override;

    const std::optional<QString>& restaurantId() const { return m_restaurantId; }
    // None until the first refresh in which both requests succeeded.
    const std::optional<ShopState>& state() const { return m_state; }
    const std::optional<TodaySummary>& today() const { return m_today; }
    // An action is running.
    bool busy() const { return m_busy; }
    bool refreshing() const { return m_refreshing; }
    bool disposed() const { return m_disposed; }
    // Why the last action failed; none while one runs and after one succeeded.
    ShopError lastError() const { return m_lastError; }
    // Whether the platform is reachable, as the connection watch of the home reports it: the state
    // held is then the last one known, and no order arrives.
    bool online() const { return m_online; }
    void setOnline(bool online);

    // Binds the restaurant, refreshes at once and then on every tick of the poll interval. Nothing
    // happens for the restaurant already bound.
    void start(const QString& restaurantId);
    // The wait before the next timed refresh, armed now.
    std::chrono::milliseconds nextRefreshDelay() const { return m_timer.nextDelay(); }
    // How long until the next timed refresh, in milliseconds (-1 when none is due).
    int refreshDueInMs() const;
    // Reloads the state and today's figures together; only both answers together replace the old
    // values. Does nothing without a restaurant, after dispose() or while a refresh runs. Never
    // throws; a failure is only logged.
    QCoro::Task<> refresh();

    // The operations, each for the bound restaurant: true when the platform took it. False at once,
    // without a request, while another action runs or before start().
    QCoro::Task<bool> setAccepting(bool accepting);
    // 0 extra minutes ends the busy mode.
    QCoro::Task<bool> setRush(int extraMinutes, int minutes = defaultRushMinutes);
    QCoro::Task<bool> pause(int minutes, PauseReason reason);
    QCoro::Task<bool> resume();
    // The weekly opening hours, written as their windows.
    QCoro::Task<bool> saveHours(WeeklyHours hours);
    // The whole new list of closures, in order.
    QCoro::Task<bool> saveClosures(QList<Closure> closures);
    QCoro::Task<bool> saveAutoAccept(AutoAccept rules);
    QCoro::Task<bool> saveSettings(QStringList categories, std::optional<int> deliveryMinutes, qint64 minOrderMinor,
                                   std::optional<int> prepMinutes);
    // Saves the settings page's changes without losing what changed elsewhere since the page
    // showed `before`: the state is read again just before the write, and only the values the user
    // changed into `edited` replace what it holds (ServiceSettings::changesOver).
    QCoro::Task<bool> saveSettingsChanges(ServiceSettings before, ServiceSettings edited);

    // Saves of a page that copied its values when it was drawn. Each reads the state again just
    // before it writes, inside the same action, and keeps what changed elsewhere meanwhile: the
    // days and rules the user left as `drawn` take the values read; a closure is added to, or one
    // entry of equal values removed from, the list read.
    QCoro::Task<bool> saveHoursEdits(WeeklyHours drawn, WeeklyHours edited);
    QCoro::Task<bool> saveAutoAcceptEdits(AutoAccept drawn, AutoAccept edited);
    QCoro::Task<bool> addClosure(Closure closure);
    QCoro::Task<bool> deleteClosure(Closure closure);

    // Stops the timer for good; nothing notifies from then on.
    void dispose();

signals:
    void changed();

private:
    using Request = std::function<QCoro::Task<ShopState>(const QString& restaurantId)>;
    // Writes a change computed over the state read just before.
    using Write =
        std::function<QCoro::Task<ShopState>(ShopApi& api, const QString& restaurantId, const ShopState& current)>;

    void notify();
    void tick();
    QCoro::Task<> load(QString restaurantId, quint64 generation);
    QCoro::Task<bool> act(Request request);
    QCoro::Task<bool> actOverCurrent(Write write);
    static QCoro::Task<ShopState> writeOverCurrent(ShopApi& api, QString restaurantId, Write write);

    ShopApi& m_api;
    SecondTimer m_timer;
    std::optional<QString> m_restaurantId;
    std::optional<ShopState> m_state;
    std::optional<TodaySummary> m_today;
    bool m_busy{false};
    bool m_refreshing{false};
    bool m_disposed{false};
    bool m_online{true};
    ShopError m_lastError{ShopError::none};
    // Bumped on each new restaurant: a refresh that began for an earlier one stores nothing.
    quint64 m_generation{0};
    // Bumped on each state an action stored: a refresh that began before it keeps its older state
    // to itself.
    quint64 m_stateVersion{0};
};

} // namespace velmora
