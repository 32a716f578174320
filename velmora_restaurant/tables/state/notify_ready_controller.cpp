/*
 * Loads the kitchen settings once and lets one field, the waiter alert, be switched. A switch is
 * shown first and saved afterwards: setNotify() changes the local copy and doSave() then confirms
 * it or puts the old settings back. Both coroutines hold a QPointer, since the controller may be
 * destroyed while they wait, and touch no member once it is null.
 */
#include "velmora_restaurant/tables/state/notify_ready_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"

#include <QPointer>

namespace velmora {

namespace {
}

NotifyReadyController::NotifyReadyController(KitchenSettingsApi& api, QString restaurantId, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}
{
}

void NotifyReadyController::load()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    launchTask(doLoad(), kTablesLogTag, this);
}

QCoro::Task<> NotifyReadyController::doLoad()
{
    const QPointer<NotifyReadyController> self(this);
    auto loading = m_api.settings(m_restaurantId);
    // A failure leaves the switch out; it is not tried again.
    KitchenSettings settings = co_await std::move(loading);
    if (!self)
        co_return;
    m_settings = settings;
    emit changed();
}

void NotifyReadyController::setNotify(bool on)
{
    if (!m_settings || m_saving)
        return;
    // Kept whole for doSave(), which puts it back when the save fails.
    const KitchenSettings previous = *m_settings;
    KitchenSettings::Changes change;
    change.notifyWaiterReady = on;
    m_settings = previous.copyWith(change);
    m_saving = true;
    m_saveFailed = false;
    emit changed();
    launchTask(doSave(on, previous), kTablesLogTag, this);
}

QCoro::Task<> NotifyReadyController::doSave(bool on, KitchenSettings previous)
{
    const QPointer<NotifyReadyController> self(this);
    std::optional<KitchenSettings> saved;
    try {
        // The settings as they are now, not as first loaded: only this field changes.
        auto reading = m_api.settings(m_restaurantId);
        const KitchenSettings current = co_await std::move(reading);
        if (!self)
            co_return;
        KitchenSettings::Changes change;
        change.notifyWaiterReady = on;
        const KitchenSettings changedSettings = current.copyWith(change);
        // The call sends the whole settings, not one field, which is why they were read again just
        // before.
        auto writing = m_api.putSettings(m_restaurantId, changedSettings);
        co_await std::move(writing);
        // Set only after both the read and the write went through, so an empty value below means
        // that either failed.
        saved = changedSettings;
    } catch (const std::exception& error) {
        qDebug().noquote() << kTablesLogTag << QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // Switching from on to off with a failed write brings back on and sets m_saveFailed. m_saving
    // is cleared in both cases, or setNotify() would ignore each later switch.
    m_settings = saved ? *saved : previous;
    m_saveFailed = !saved;
    m_saving = false;
    emit changed();
}

} // namespace velmora
