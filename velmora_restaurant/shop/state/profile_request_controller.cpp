/*
 * Keeps one restaurant's profile requests as state a view can observe: loads read them through the
 * shop API, while submissions and cancellations share run(), which marks the controller busy,
 * sends the call and then reloads. The controller may be deleted while an answer is awaited, so
 * reload() and run() hold a QPointer to it and test that before touching a member again. Both
 * write the same error field, and changed() tells the view to read the fields anew.
 */
#include "velmora_restaurant/shop/state/profile_request_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"

#include <QPointer>

namespace velmora {

namespace {
}

ProfileRequestError mapProfileRequestError(const ApiException& error)
{
    if (error.status() == 0)
        return ProfileRequestError::network;
    if (error.code() == u"REQUEST_PENDING")
        return ProfileRequestError::pending;
    if (error.code() == u"NO_CHANGES")
        return ProfileRequestError::noChanges;
    if (error.code() == u"INVALID_PHONE")
        return ProfileRequestError::phone;
    // Reached only by codes not matched above: a 400 with INVALID_PHONE has already become phone,
    // a 400 with an unknown code ends here as invalid, and a 500 falls through to generic.
    if (error.status() == 400)
        return ProfileRequestError::invalid;
    if (error.status() == 403 || error.status() == 404)
        return ProfileRequestError::forbidden;
    return ProfileRequestError::generic;
}

ProfileRequestController::ProfileRequestController(ShopApi& api, QString restaurantId, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}
{
}

void ProfileRequestController::load()
{
    launchTask(reload(), kShopLogTag, this);
}

QCoro::Task<> ProfileRequestController::reload()
{
    const QPointer<ProfileRequestController> self(this);
    // Numbered before the first suspension, so any reload started while this one waits makes this
    // number stale.
    const quint64 generation = ++m_generation;
    std::optional<ProfileRequestsState> state;
    std::optional<ApiException> refused;
    // Kept rather than thrown at once, so that loading ends and changed() goes out before the
    // caller sees the failure.
    std::exception_ptr fault;
    try {
        auto reading = m_api.profileRequests(m_restaurantId);
        state = co_await std::move(reading);
    } catch (const ApiException& error) {
        refused = error;
    } catch (...) {
        fault = std::current_exception();
    }
    // A stale load leaves m_loading alone too, because the newer one clears it when it ends.
    if (!self || generation != m_generation)
        co_return;
    if (state) {
        m_state = std::move(state);
        // Also clears a refusal left by submit() or cancel(), which share this field.
        m_error = ProfileRequestError::none;
    } else if (refused && !m_state) {
        m_error = mapProfileRequestError(*refused);
    }
    m_loading = false;
    emit changed();
    if (fault)
        std::rethrow_exception(fault);
}

QCoro::Task<bool> ProfileRequestController::submit(ProfileChanges changes)
{
    // The lambda captures copies and the API pointer instead of this, so the call itself needs
    // nothing from the controller.
    const QString restaurantId = m_restaurantId;
    ShopApi* api = &m_api;
    auto result = run([api, restaurantId, changes] { return api->submitProfileRequest(restaurantId, changes); });
    co_return co_await std::move(result);
}

QCoro::Task<bool> ProfileRequestController::cancel(QString requestId)
{
    const QString restaurantId = m_restaurantId;
    ShopApi* api = &m_api;
    auto result = run([api, restaurantId, requestId] { return api->cancelProfileRequest(restaurantId, requestId); });
    co_return co_await std::move(result);
}

QCoro::Task<bool> ProfileRequestController::run(Call call)
{
    const QPointer<ProfileRequestController> self(this);
    m_busy = true;
    m_error = ProfileRequestError::none;
    emit changed();
    try {
        auto sending = call();
        co_await std::move(sending);
    } catch (const ApiException& error) {
        if (self) {
            m_error = mapProfileRequestError(error);
            m_busy = false;
            emit changed();
        }
        co_return false;
    } catch (...) {
        if (self) {
            m_busy = false;
            emit changed();
        }
        throw;
    }
    if (!self)
        co_return false;
    // A refused reload is handled inside reload() and does not undo the success; only other
    // failures arrive here, and they wait until busy is cleared.
    std::exception_ptr fault;
    try {
        auto reading = reload();
        co_await std::move(reading);
    } catch (...) {
        fault = std::current_exception();
    }
    if (!self)
        co_return true;
    // reload() has emitted changed() while busy was still true, so a second signal is needed to
    // show the end.
    m_busy = false;
    emit changed();
    if (fault)
        std::rethrow_exception(fault);
    co_return true;
}

} // namespace velmora
