/*
 * Runs the staff requests as coroutines that can outlast the controller they report to. Writes go
 * through writeThenReload(), which awaits run() and then load(); pinLogin() awaits run() alone and
 * then emits switched(). Each coroutine holds a QPointer to the controller and tests it after a
 * co_await before it touches a member again. load() and run() share m_error, and both clear it
 * when they start.
 */
#include "velmora_restaurant/team/state/staff_controller.h"

#include "velmora_foundation/core/tasks/settled.h"
#include "velmora_restaurant/team/data/staff_api.h"
#include "velmora_restaurant/team/state/failure_report.h"

#include <QPointer>

#include <exception>

namespace velmora {

StaffController::StaffController(StaffApi& api, QString restaurantId, QObject* parent)
    : DisposableNotifier{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}
{
}

StaffController::~StaffController()
{
    dispose();
}

QCoro::Task<> StaffController::load(bool roster)
{
    const QPointer<StaffController> self(this);
    // Two quick loads take numbers 1 and 2: when answer 1 arrives, m_generation is already 2, so
    // it is dropped, whichever answer comes first.
    const quint64 number = ++m_generation;
    m_loading = true;
    m_error = StaffError::none;
    auto call = roster ? m_api.roster(m_restaurantId) : m_api.list(m_restaurantId);
    Settled<QList<StaffMember>> answer = co_await settle(std::move(call));
    // A later load owns the list, the error and the end of loading.
    if (!self || number != m_generation)
        co_return;
    if (answer.value)
        m_members = std::move(answer.value);
    else
        m_error = reportFailure(QStringLiteral("staff not loaded:"), answer.failure, &mapStaffError);
    m_loading = false;
    notify();
}

QCoro::Task<bool> StaffController::run(std::function<QCoro::Task<>()> action)
{
    const QPointer<StaffController> self(this);
    m_busy = true;
    m_error = StaffError::none;
    notify();
    auto running = settleDone(action());
    const std::exception_ptr failure = (co_await std::move(running)).failure;
    // The outcome is read from the local exception pointer, so the caller still learns whether the
    // request succeeded when the controller went away meanwhile.
    if (!self)
        co_return !failure;
    if (failure)
        m_error = reportFailure(QStringLiteral("staff action failed:"), failure, &mapStaffError);
    m_busy = false;
    notify();
    co_return !failure;
}

QCoro::Task<bool> StaffController::writeThenReload(std::function<QCoro::Task<>()> action)
{
    const QPointer<StaffController> self(this);
    auto writing = run(std::move(action));
    const bool done = co_await std::move(writing);
    if (done && self) {
        // The reload takes a new number, so a list requested before the write can't replace the
        // one read after it.
        auto reloading = load(false);
        co_await std::move(reloading);
    }
    co_return done;
}

QCoro::Task<bool> StaffController::add(QString fullName, QString phone, QString pin, StaffRole role)
{
    // The action captures copies of its arguments and the api pointer, not the controller, so the
    // request needs nothing that dies with it.
    std::function<QCoro::Task<>()> action = [api = &m_api, org = m_restaurantId, fullName, phone, pin, role] {
        return api->add(org, fullName, phone, pin, role);
    };
    return writeThenReload(std::move(action));
}

QCoro::Task<bool> StaffController::update(QString userId, std::optional<QString> fullName, QString pin,
                                          std::optional<StaffRole> role)
{
    std::function<QCoro::Task<>()> action = [api = &m_api, org = m_restaurantId, userId, fullName, pin, role] {
        return api->update(org, userId, fullName, pin, role);
    };
    return writeThenReload(std::move(action));
}

QCoro::Task<bool> StaffController::remove(QString userId)
{
    std::function<QCoro::Task<>()> action = [api = &m_api, org = m_restaurantId, userId] {
        return api->remove(org, userId);
    };
    return writeThenReload(std::move(action));
}

QCoro::Task<bool> StaffController::pinLogin(QString userId, QString pin)
{
    const QPointer<StaffController> self(this);
    std::function<QCoro::Task<>()> action = [api = &m_api, org = m_restaurantId, userId, pin] {
        return api->pinLogin(org, userId, pin);
    };
    auto running = run(std::move(action));
    const bool done = co_await std::move(running);
    // By now run() has cleared m_busy and notified. The signal is emitted directly, not through
    // notify(), so dispose() doesn't hold it back.
    if (done && self)
        emit switched();
    co_return done;
}

void StaffController::dispose()
{
    stopNotifying();
}

} // namespace velmora
