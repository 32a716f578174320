/*
 * Reads a restaurant's invitation and its counts in one timed refresh and stores welcome messages
 * beside it. refresh() starts both calls before awaiting either, and takes over their answers only
 * when both succeeded. saveWelcome() may overlap a refresh, so the two share m_saves: a save that
 * stored a message raises it, and a refresh that sees it changed leaves m_info alone. After
 * awaiting, both coroutines check a QPointer before touching members, as the controller may be
 * deleted meanwhile.
 */
#include "velmora_restaurant/loyalty/state/invite_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/failure_log.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/settled.h"
#include "velmora_restaurant/loyalty/data/invite_api.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"

#include <QPointer>

#include <exception>
#include <optional>

namespace velmora {

InviteController::InviteController(InviteApi& api, QString restaurantId, std::chrono::milliseconds interval,
                                   QObject* parent)
    : RefreshingNotifier{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_interval{interval}
{
    connect(&m_timer, &SecondTimer::timeout, this, [this] { launchTask(refresh(true), kLoyaltyLogTag, this); });
}

InviteController::~InviteController()
{
    dispose();
}

void InviteController::start()
{
    if (isDisposed())
        return;
    // The loud refresh goes first: with nothing held it shows the page waiting, and a tick that
    // comes while it runs is turned away by beginRefresh().
    launchTask(refresh(false), kLoyaltyLogTag, this);
    m_timer.setInterval(m_interval);
    m_timer.start();
}

QCoro::Task<> InviteController::refresh(bool quiet)
{
    if (!beginRefresh(quiet, m_info.has_value()))
        co_return;
    const QPointer<InviteController> self(this);
    // With m_saves at 2 here and 3 after the awaits, a message was stored in between: m_info keeps
    // it, while the counts are still replaced.
    const quint64 savesBefore = m_saves;
    // Both asked at once; each awaited in its own try.
    auto infoCall = m_api.info(m_restaurantId);
    auto statsCall = m_api.stats(m_restaurantId);
    Settled<InviteInfo> info = co_await settle(std::move(infoCall));
    Settled<InviteStats> stats = co_await settle(std::move(statsCall));
    const std::exception_ptr failure = info.failure ? info.failure : stats.failure;
    if (!self)
        co_return;
    std::exception_ptr passedOn;
    if (!failure) {
        // A message stored meanwhile is newer than the info this refresh read.
        if (m_saves == savesBefore)
            m_info = std::move(info.value);
        m_stats = std::move(stats.value);
        m_error = InviteError::none;
    } else if (const std::optional<ApiException> refusal =
                   loggedRefusal(kLoyaltyLogTag, "invite not refreshed:", failure, passedOn)) {
        if (showsRefusal(quiet, m_info.has_value()))
            m_error = mapInviteError(*refusal);
    }
    endRefresh(passedOn);
}

QCoro::Task<bool> InviteController::saveWelcome(std::optional<WelcomeTexts> message)
{
    if (m_saving)
        co_return false;
    const QPointer<InviteController> self(this);
    m_saving = true;
    notify();
    auto call = m_api.setWelcome(m_restaurantId, std::move(message));
    Settled<InviteInfo> stored = co_await settle(std::move(call));
    if (!self)
        co_return stored.value.has_value();
    std::exception_ptr passedOn;
    if (stored.value) {
        // The answer to a save is a whole InviteInfo, so it replaces m_info without another
        // refresh.
        m_info = std::move(stored.value);
        ++m_saves;
    } else {
        loggedRefusal(kLoyaltyLogTag, "welcome message not saved:", stored.failure, passedOn);
    }
    // Cleared before the rethrow, otherwise an unexpected failure would block later saves.
    m_saving = false;
    notify();
    if (passedOn)
        std::rethrow_exception(passedOn);
    co_return !stored.failure;
}

void InviteController::dispose()
{
    if (stopNotifying())
        m_timer.stop();
}

} // namespace velmora
