/*
 * Runs the load and the save of a rewards account as coroutines around one editable form. Each
 * waits on the operation handed in, and touches the members again only after checking that the
 * controller still exists and was not disposed. A successful save continues into the same load
 * code, so the form is filled from an account in one place.
 */
#include "velmora_rewards/state/rewards_controller.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_rewards/domain/rewards_log_tag.h"

#include <QPointer>

#include <algorithm>

namespace velmora {

RewardsController::RewardsController(Load load, Save save, QObject* parent)
    : DisposableNotifier(parent), m_load(std::move(load)), m_save(std::move(save))
{
}

bool RewardsController::edited() const
{
    return m_account && (m_enabled != m_account->enabled || m_maxPercent != m_account->maxPercent);
}

bool RewardsController::canSave() const
{
    return m_account && m_account->canEdit && !m_saving && edited();
}

void RewardsController::reload()
{
    launchTask(doReload(), kRewardsLogTag, this);
}

QCoro::Task<> RewardsController::doReload()
{
    QPointer<RewardsController> self(this);
    const int number = ++m_loadNumber;
    m_loading = true;
    m_failed = false;
    notify();
    std::optional<RewardsAccount> account;
    try {
        // The copy lives in the coroutine's frame, so the callable and whatever it captured
        // outlast a controller destroyed during the wait.
        const Load load = m_load;
        const QJsonObject json = co_await load();
        account = RewardsAccount::fromJson(json);
    } catch (...) {
        // Whatever failed (the request, or an answer that cannot be read), the user is offered
        // to try again; the kind of failure does not help them.
    }
    // `self` is tested first because the other two tests read the object. With loads 1 and 2 under
    // way, load 1 finds m_loadNumber at 2 and leaves; load 2 then clears m_loading.
    if (!self || isDisposed() || number != m_loadNumber)
        co_return;
    m_loading = false;
    if (account) {
        m_account = std::move(account);
        m_enabled = m_account->enabled;
        m_maxPercent = int(m_account->maxPercent);
    } else {
        m_failed = true;
    }
    notify();
}

void RewardsController::setEnabled(bool enabled)
{
    m_enabled = enabled;
    notify();
}

void RewardsController::setShare(int percent)
{
    m_maxPercent = std::clamp(percent, 1, 100);
    notify();
}

void RewardsController::save()
{
    if (!canSave())
        return;
    launchTask(doSave(m_enabled, m_maxPercent), kRewardsLogTag, this);
}

QCoro::Task<> RewardsController::doSave(bool enabled, int maxPercent)
{
    QPointer<RewardsController> self(this);
    m_saving = true;
    notify();
    bool saved = false;
    try {
        const Save save = m_save;
        co_await save(enabled, maxPercent);
        saved = true;
    } catch (...) {
        // Any refusal or failure: the form keeps the user's values for another try.
    }
    if (!self || isDisposed())
        co_return;
    emit saveEnded(saved);
    if (saved) {
        co_await doReload();
        if (!self || isDisposed())
            co_return;
    }
    // Cleared only after the reload has ended, so canSave() refuses a second save in between.
    m_saving = false;
    notify();
}

} // namespace velmora
