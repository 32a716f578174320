#pragma once

#include "velmora_foundation/core/tasks/rerun_on_request.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_foundation/core/tasks/shared_operation.h"
#include "velmora_restaurant/kitchen/domain/kitchen_load.h"
#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"
#include "velmora_restaurant/kitchen/domain/kitchen_tickets.h"
#include "velmora_restaurant/kitchen/domain/station_item.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

class Clock;
class KitchenApi;

// The kitchen display of one restaurant: the open tickets polled every few seconds with the
// kitchen settings that come with them (warn and late minutes, grouping, kitchen mode), the
// kitchen's load, the station and online-only filters, the wait and urgency of each ticket, the
// tickets that arrived since the cook last looked, and whether the platform answers. The cooks'
// actions change the list at once and are undone when the platform refuses them. It also holds the
// menu items with their stations for the station setup of the kitchen settings.
class KitchenController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenController)

public:
    static constexpr std::chrono::milliseconds defaultPollInterval{std::chrono::seconds(4)};
    // The wait counted on top of the platform's since the last answer stops growing here: a
    // display that lost the platform for hours does not show hours more.
    static constexpr qint64 maxExtraWaitSeconds = 3600;
    static inline const QString printOnlyMode = QStringLiteral("PRINT_ONLY");

    // `api` and `clock` must outlive the controller. Nothing runs until start().
    KitchenController(KitchenApi& api, QString restaurantId, const Clock& clock,
                      std::chrono::milliseconds pollInterval = defaultPollInterval, QObject* parent = nullptr);
    ~KitchenController() override;

    const QString& restaurantId() const { return m_restaurantId; }

    // Polls at once and then every poll interval.
    void start();
    // Asks for a poll. While one runs, it asks for one more after it (however often it is asked)
    // and waits for both. Nothing after dispose().
    QCoro::Task<> refresh();
    // The same without waiting (after a save, a table order, a tab selected): failures are logged.
    void refreshLater();
    // Whether a screen shows the kitchen's load: it is fetched with the tickets only while one does
    // (the tickets themselves ring and count on the home's tab whatever is shown). Until told, it
    // is fetched.
    void setWatched(bool watched) { m_watched = watched; }

    // The tickets shown in a column: those of that column in the platform's order (the latest done
    // first), only the platform's orders under the online-only filter.
    QList<KitchenTicket> column(KitchenColumn kind) const;
    // The first `atMost` tickets shown in a column, and how many it shows in all: a full kitchen's
    // column costs what is listed, not what it holds.
    struct ColumnPart
    {
        QList<KitchenTicket> tickets;
        qsizetype count{0};
    };
    ColumnPart columnPart(KitchenColumn kind, qsizetype atMost) const;
    // How long the order has waited: the platform's count plus the time since its answer (at most
    // an hour more); a done ticket's wait as the platform sent it.
    qint64 waitOf(const KitchenTicket& ticket) const;
    // From the wait and this kitchen's warn and late minutes; a done ticket is never urgent.
    Urgency urgencyOf(const KitchenTicket& ticket) const;

    // Fresh tickets that arrived since the cook last cleared them.
    int newArrivals() const { return static_cast<int>(m_arrivals.size()); }
    void clearArrivals();
    // None shows every station. Fetches the tickets again.
    void setStation(std::optional<QString> station);
    void setOnlineOnly(bool onlineOnly);

    // The cooks' actions; each throws the ActionFailure of a refused or failed call (the list is
    // then as before the action, and fetched again).
    // Every new line to preparing, one after the other; a failure stops there.
    QCoro::Task<> startOrder(KitchenTicket ticket);
    QCoro::Task<> setLine(KitchenTicket ticket, KitchenLine line, QString status);
    // The line's next status.
    QCoro::Task<> cycleLine(KitchenTicket ticket, KitchenLine line);
    // The ticket's lines of the station shown (all without a station filter) are done.
    QCoro::Task<> doneOrder(KitchenTicket ticket);
    // Back from done; the ticket moves with the next poll.
    QCoro::Task<> recall(KitchenTicket ticket);
    QCoro::Task<> toggleRush(KitchenTicket ticket);

    // The menu items with their stations; a failure keeps the list.
    QCoro::Task<> loadStationItems();
    // Moves the items to the station, then reloads them; throws the ActionFailure of a refusal.
    QCoro::Task<> assignStation(QStringList itemIds, QString station);

    // Stops polling; nothing notifies or announces afterwards. Requests under way finish. Runs once.
    void dispose();
    bool isDisposed() const { return m_disposed; }
    const Clock& clock() const { return m_clock; }

    const QList<KitchenTicket>& tickets() const { return m_tickets; }
    const std::optional<KitchenLoad>& load() const { return m_load; }
    qint64 warnMinutes() const { return m_warnMinutes; }
    qint64 lateMinutes() const { return m_lateMinutes; }
    bool groupSimilar() const { return m_groupSimilar; }
    // "KDS" or "PRINT_ONLY".
    const QString& kitchenMode() const { return m_kitchenMode; }
    bool printOnly() const { return m_kitchenMode == printOnlyMode; }
    // Until the first poll ended, well or not.
    bool loading() const { return m_loading; }
    // False after a poll or action found the platform unreachable, until the next success.
    bool online() const { return m_online; }
    const std::optional<QString>& station() const { return m_station; }
    bool onlineOnly() const { return m_onlineOnly; }
    const QList<StationItem>& stationItems() const { return m_stationItems; }

Q_SIGNALS:
    void changed();
    // Tickets seen for the first time outside the done column, in the platform's order; not on
    // the first answer, nor on the first after the kitchen left print-only.
    void ticketsArrived(const QList<velmora::KitchenTicket>& tickets);
    // A poll was answered: tickets() holds its tickets.
    void answered();

private:
    QCoro::Task<> poll();
    // Takes a poll's answer; false when it holds what is shown already (the waits grown by the
    // time since the answer before), which then stays as it is.
    bool take(const KitchenTickets& answer);
    // Replaces every ticket of the order by `change` of it and notifies.
    void changeLocally(const QString& orderId, const std::function<KitchenTicket(const KitchenTicket&)>& change);
    // Waits for an action's call: on success marks the platform reached and refreshes; on a
    // refusal restores `before`, refreshes and throws the mapped failure.
    QCoro::Task<> settle(QCoro::Task<> call, QList<KitchenTicket> before);
    void notify();

    KitchenApi& m_api;
    QString m_restaurantId;
    const Clock& m_clock;
    SecondTimer m_timer;
    QList<KitchenTicket> m_tickets;
    std::optional<KitchenLoad> m_load;
    qint64 m_warnMinutes{8};
    qint64 m_lateMinutes{15};
    bool m_groupSimilar{false};
    QString m_kitchenMode{QStringLiteral("KDS")};
    bool m_loading{true};
    bool m_online{true};
    std::optional<QString> m_station;
    bool m_onlineOnly{false};
    // Every order any poll returned: a ticket is announced once per controller.
    QSet<QString> m_seen;
    bool m_skipNew{true};
    QSet<QString> m_arrivals;
    // When the tickets shown were answered, and when the last answer came (an unchanged answer
    // keeps the tickets shown and their moment).
    QDateTime m_fetchedAt;
    QDateTime m_answeredAt;
    bool m_watched{true};
    bool m_disposed{false};
    // A poll asked for while one runs runs once more after it, so its caller sees what changed.
    RerunOnRequest m_polls;
    QList<StationItem> m_stationItems;
};

} // namespace velmora
