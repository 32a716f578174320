#include "velmora_restaurant/loyalty/state/invite_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/loyalty/data/invite_api.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/state/both_answers.h"
#include "velmora_restaurant/loyalty/state/loyalty_failure.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <optional>

namespace velmora {

InviteController::InviteController(InviteApi& api, QString restaurantId, std::chrono::milliseconds interval,
                                   QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_interval{interval}
{
    connect(&m_timer, &SecondTimer::timeout, this, [this] { launchTask(refresh(true), kLoyaltyLogTag, this); });
    // Nothing shows it yet.
    m_timer.setWatched(false);
}

InviteController::~InviteController()
{
    dispose();
}

void InviteController::start()
{
    if (m_disposed)
        return;
    launchTask(refresh(false), kLoyaltyLogTag, this);
    m_timer.setInterval(m_interval);
    m_timer.start();
}

void InviteController::setWatchedBy(const QObject* viewer, bool watched)
{
    if (watched && !m_viewers.contains(viewer)) {
        m_viewers.insert(viewer);
        // A page may go without being hidden first.
        connect(viewer, &QObject::destroyed, this, [this](QObject* gone) { setWatchedBy(gone, false); });
    } else if (!watched && m_viewers.remove(viewer)) {
        disconnect(viewer, &QObject::destroyed, this, nullptr);
    }
    m_timer.setWatched(!m_viewers.isEmpty());
}

QCoro::Task<> InviteController::refresh(bool quiet)
{
    if (m_refreshing || m_disposed)
        co_return;
    const QPointer<InviteController> self(this);
    const quint64 savesBefore = m_saves;
    m_refreshing = true;
    if (!quiet && !m_info) {
        m_loading = true;
        notify();
    }
    // Both asked at once, in this order.
    auto infoCall = m_api.info(m_restaurantId);
    auto statsCall = m_api.stats(m_restaurantId);
    auto both = awaitBoth(std::move(infoCall), std::move(statsCall));
    BothAnswers<InviteInfo, InviteStats> answers = co_await std::move(both);
    if (!self)
        co_return;
    std::exception_ptr passedOn;
    if (!answers.failure) {
        // A message stored meanwhile is newer than the info this refresh read.
        if (m_saves == savesBefore)
            m_info = std::move(answers.first);
        m_stats = std::move(answers.second);
        m_error = InviteError::none;
    } else if (const std::optional<ApiException> refusal = refusalOf(answers.failure, passedOn)) {
        qDebug().noquote() << kLoyaltyLogTag << "invite not refreshed:" << refusal->status() << refusal->code();
        if (!(quiet && m_info))
            m_error = mapInviteError(*refusal);
    }
    m_refreshing = false;
    m_loading = false;
    notify();
    if (passedOn)
        std::rethrow_exception(passedOn);
}

QCoro::Task<bool> InviteController::saveWelcome(std::optional<WelcomeTexts> message)
{
    if (m_saving)
        co_return false;
    const QPointer<InviteController> self(this);
    m_saving = true;
    notify();
    std::optional<InviteInfo> stored;
    std::exception_ptr failure;
    try {
        auto call = m_api.setWelcome(m_restaurantId, std::move(message));
        stored = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return stored.has_value();
    std::exception_ptr passedOn;
    if (stored) {
        m_info = std::move(stored);
        ++m_saves;
    } else if (const std::optional<ApiException> refusal = refusalOf(failure, passedOn)) {
        qDebug().noquote() << kLoyaltyLogTag << "welcome message not saved:" << refusal->status() << refusal->code();
    }
    m_saving = false;
    notify();
    if (passedOn)
        std::rethrow_exception(passedOn);
    co_return !failure;
}

void InviteController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_timer.stop();
    disconnect(this, &InviteController::changed, nullptr, nullptr);
}

void InviteController::notify()
{
    if (!m_disposed)
        emit changed();
}

} // namespace velmora
