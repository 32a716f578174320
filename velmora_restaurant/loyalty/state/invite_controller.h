#pragma once

#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/loyalty/domain/invite_error.h"
#include "velmora_restaurant/loyalty/domain/invite_info.h"
#include "velmora_restaurant/loyalty/state/refreshing_notifier.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace velmora {

class InviteApi;

// The invitation of one restaurant: its code and link, the counts and the welcome message, kept
// current by a quiet refresh every 30 seconds for as long as the home lives. Once held, the info is
// never dropped: a failed quiet refresh changes nothing, a failed loud one only sets the error. One
// refresh and one save run at a time; a refresh begun before a save that stored a message never puts
// the older message back.
class InviteController : public RefreshingNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(InviteController)

public:
    static constexpr std::chrono::milliseconds refreshInterval{std::chrono::seconds(30)};

    // `api` must outlive the controller. Nothing is asked before start() or refresh().
    InviteController(InviteApi& api, QString restaurantId, std::chrono::milliseconds interval = refreshInterval,
                     QObject* parent = nullptr);
    ~InviteController() override;

    const QString& restaurantId() const { return m_restaurantId; }
    const std::optional<InviteInfo>& info() const { return m_info; }
    const std::optional<InviteStats>& stats() const { return m_stats; }
    InviteError error() const { return m_error; }
    bool saving() const { return m_saving; }
    bool isTimerActive() const { return m_timer.isActive(); }

    // Refreshes now (not quietly) and then quietly every interval until disposed, whatever is on
    // screen; a second start restarts the one timer.
    void start();
    // Loads the info and the counts together. Nothing while a refresh runs or once disposed. A quiet
    // refresh that fails while info is held changes nothing. Refusals of the platform end as the
    // error; any other failure (an answer of another shape) is passed on once the flags are cleared.
    QCoro::Task<> refresh(bool quiet = false);
    // Stores the welcome message (none: the platform's defaults again). True once stored; false at
    // once, sending nothing, while another save runs, and false when the platform refused it (the
    // error stays as it was). Any other failure is passed on.
    QCoro::Task<bool> saveWelcome(std::optional<WelcomeTexts> message);

    // Stops the timer and notifies nobody any more; no refresh starts after it.
    void dispose();

private:
    InviteApi& m_api;
    QString m_restaurantId;
    std::chrono::milliseconds m_interval;
    std::optional<InviteInfo> m_info;
    std::optional<InviteStats> m_stats;
    InviteError m_error{InviteError::none};
    bool m_saving{false};
    // Counts the messages stored by saves: a refresh that began before one keeps the stored info.
    quint64 m_saves{0};
    SecondTimer m_timer;
};

} // namespace velmora
