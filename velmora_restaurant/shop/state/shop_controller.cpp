/*
 * Keeps one restaurant's shop state and daily summary current by polling, and sends changes to the
 * platform. Timer ticks pass through refresh() to load(), which fetches both; every write passes
 * through act(), which lets one run at a time, stores the state it answers with and starts a
 * refresh. m_generation ties answers to the restaurant selected by start(), and m_stateVersion
 * lets a refresh notice that a write replaced the state meanwhile. While no restaurant is set, or
 * after dispose(), refreshes and writes do nothing.
 */
#include "velmora_restaurant/shop/state/shop_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/domain/auto_accept_form.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace velmora {

namespace {

// Rethrowing is the way to reach the exception behind the pointer, which must not be null.
// ApiException is tried first so that its own text is used.
QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

ShopController::ShopController(ShopApi& api, QObject* parent) : ShopController(api, defaultPollInterval, parent) {}

ShopController::ShopController(ShopApi& api, std::chrono::milliseconds pollInterval, QObject* parent)
    : QObject(parent), m_api(api), m_timer(pollInterval)
{
    connect(&m_timer, &SecondTimer::timeout, this, &ShopController::tick);
}

ShopController::~ShopController()
{
    dispose();
}

// The gate for changed(): once the controller is disposed, late answers stay silent.
void ShopController::notify()
{
    if (!m_disposed)
        emit changed();
}

void ShopController::setOnline(bool online)
{
    if (online == m_online)
        return;
    m_online = online;
    notify();
}

void ShopController::start(const QString& restaurantId)
{
    // The same id again is ignored, so a repeated call neither reloads nor restarts the timer.
    if (m_disposed || m_restaurantId == restaurantId)
        return;
    m_restaurantId = restaurantId;
    // A refresh still running belongs to the previous restaurant: it will store nothing, and must
    // not hold back the first one of this restaurant.
    ++m_generation;
    m_refreshing = false;
    // Reads at once instead of leaving the first state to the first tick.
    launchTask(refresh(), kShopLogTag, this);
    m_timer.start();
}

int ShopController::refreshDueInMs() const
{
    return m_timer.remainingTime();
}

void ShopController::tick()
{
    launchTask(refresh(), kShopLogTag, this);
}

// Returns at once when a refresh is already running, so a caller awaiting it then does not wait
// for that other answer.
QCoro::Task<> ShopController::refresh()
{
    if (!m_restaurantId || m_refreshing || m_disposed)
        co_return;
    // Set before load() suspends; load() clears it, but only while its generation is still
    // current.
    m_refreshing = true;
    auto loading = load(*m_restaurantId, m_generation);
    co_await std::move(loading);
}

QCoro::Task<> ShopController::load(QString restaurantId, quint64 generation)
{
    QPointer<ShopController> self(this);
    // Noted before the requests leave. If a refresh starts at version 4 and a write makes it 5
    // meanwhile, the refresh's shop state is skipped, yet its daily summary is still taken.
    const quint64 stateVersion = m_stateVersion;
    // Both requests go out together; each is awaited on its own so neither failure is lost.
    auto shopCall = m_api.shop(restaurantId);
    auto todayCall = m_api.today(restaurantId);
    std::optional<ShopState> state;
    std::optional<TodaySummary> today;
    std::exception_ptr failure;
    try {
        state = co_await std::move(shopCall);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        today = co_await std::move(todayCall);
    } catch (...) {
        // When both requests fail, the first failure is the one kept for the log.
        if (!failure)
            failure = std::current_exception();
    }
    // A load of an earlier restaurant must not clear m_refreshing, which by now may belong to a
    // newer refresh.
    if (!self || m_disposed || generation != m_generation)
        co_return;
    // An answer that changes nothing shown tells no one: the home is not rebuilt for it.
    bool changes = failure != nullptr;
    // One failed request discards the answer of the other as well; the last known state and
    // summary stay, and listeners are still told.
    if (failure) {
        qDebug().noquote() << kShopLogTag << QStringLiteral("تعذّر تحديث حالة المحل: ") + describe(failure);
    } else {
        // An action answered while this refresh was on its way: its state is the newer one.
        if (stateVersion == m_stateVersion && m_state != state) {
            m_state = std::move(state);
            changes = true;
        }
        if (m_today != today) {
            m_today = std::move(today);
            changes = true;
        }
    }
    // Cleared before notify(), so a listener can ask for another refresh.
    m_refreshing = false;
    if (changes)
        notify();
}

// Like the other direct writes, this only wraps an API call for act(). Capturing this is possible
// because act() invokes the request before its first suspension.
QCoro::Task<bool> ShopController::setAccepting(bool accepting)
{
    return act([this, accepting](const QString& id) { return m_api.setAccepting(id, accepting); });
}

QCoro::Task<bool> ShopController::setRush(int extraMinutes, int minutes)
{
    return act([this, extraMinutes, minutes](const QString& id) { return m_api.setRush(id, extraMinutes, minutes); });
}

QCoro::Task<bool> ShopController::pause(int minutes, PauseReason reason)
{
    return act([this, minutes, reason](const QString& id) { return m_api.pause(id, minutes, reason); });
}

QCoro::Task<bool> ShopController::resume()
{
    return act([this](const QString& id) { return m_api.resume(id); });
}

QCoro::Task<bool> ShopController::saveHours(WeeklyHours hours)
{
    return act([this, hours](const QString& id) { return m_api.setHours(id, hours.toWindows()); });
}

QCoro::Task<bool> ShopController::saveClosures(QList<Closure> closures)
{
    return act([this, closures](const QString& id) { return m_api.setClosures(id, closures); });
}

QCoro::Task<bool> ShopController::saveAutoAccept(AutoAccept rules)
{
    return act([this, rules](const QString& id) { return m_api.setAutoAccept(id, rules); });
}

// Sends the four values as given, without reading the platform's present ones first as
// saveSettingsChanges() does.
QCoro::Task<bool> ShopController::saveSettings(QStringList categories, std::optional<int> deliveryMinutes,
                                               qint64 minOrderMinor, std::optional<int> prepMinutes)
{
    return act([this, categories, deliveryMinutes, minOrderMinor, prepMinutes](const QString& id) {
        return m_api.setSettings(id, categories, deliveryMinutes, minOrderMinor, prepMinutes);
    });
}

// Three versions meet here: what the form started from, what it holds now, and what the platform
// holds at the moment of saving. The merge is built on a fresh read, not on m_state, which may be
// as old as the last poll.
QCoro::Task<bool> ShopController::saveSettingsChanges(ServiceSettings before, ServiceSettings edited)
{
    return actOverCurrent([before, edited](ShopApi& api, const QString& id, const ShopState& current) {
        const ServiceSettings merged = edited.changesOver(before, ServiceSettings::of(current));
        return api.setSettings(id, merged.categories, merged.deliveryMinutes, merged.minOrderMinor, merged.prepMinutes);
    });
}

QCoro::Task<bool> ShopController::saveHoursEdits(WeeklyHours drawn, WeeklyHours edited)
{
    return actOverCurrent([drawn, edited](ShopApi& api, const QString& id, const ShopState& current) {
        // The platform's windows are turned into WeeklyHours first, so that all three versions are
        // compared in the same form.
        const WeeklyHours now = WeeklyHours::fromWindows(current.openingHours);
        return api.setHours(id, WeeklyHours::merged(drawn, edited, now).toWindows());
    });
}

QCoro::Task<bool> ShopController::saveAutoAcceptEdits(AutoAccept drawn, AutoAccept edited)
{
    return actOverCurrent([drawn, edited](ShopApi& api, const QString& id, const ShopState& current) {
        return api.setAutoAccept(id, mergedRules(drawn, edited, current.autoAccept));
    });
}

// The whole list is sent each time, so the new entry is appended to a fresh copy; appending to
// m_state could drop a closure added elsewhere since the last poll.
QCoro::Task<bool> ShopController::addClosure(Closure closure)
{
    return actOverCurrent([closure](ShopApi& api, const QString& id, const ShopState& current) {
        QList<Closure> closures = current.closures;
        closures.append(closure);
        return api.setClosures(id, closures);
    });
}

// If the closure is already gone from the fresh list, removeOne() changes nothing and the list is
// sent back as it was.
QCoro::Task<bool> ShopController::deleteClosure(Closure closure)
{
    return actOverCurrent([closure](ShopApi& api, const QString& id, const ShopState& current) {
        QList<Closure> closures = current.closures;
        // One entry only: another closure of the same values stays.
        closures.removeOne(closure);
        return api.setClosures(id, closures);
    });
}

// The single path for writes. A call made while another runs returns false at once and leaves
// m_lastError as it was; otherwise the result is true when the platform answered with a state.
QCoro::Task<bool> ShopController::act(Request request)
{
    if (m_busy || !m_restaurantId || m_disposed)
        co_return false;
    QPointer<ShopController> self(this);
    // Remembered so that the answer can be told apart from one for a restaurant selected later.
    const quint64 generation = m_generation;
    m_busy = true;
    m_lastError = ShopError::none;
    notify();

    std::optional<ShopState> answer;
    ShopError error = ShopError::none;
    auto call = request(*m_restaurantId);
    try {
        answer = co_await std::move(call);
    } catch (const ApiException& e) {
        qDebug().noquote() << kShopLogTag
                           << QStringLiteral("رفض الخادم الإجراء: status=%1 code=%2").arg(e.status()).arg(e.code());
        error = mapShopError(e);
    } catch (const std::exception& e) {
        qDebug().noquote() << kShopLogTag << QStringLiteral("فشل الإجراء: ") + QString::fromUtf8(e.what());
        error = ShopError::generic;
    }
    if (!self)
        co_return false;
    // start() does not reset this flag, so after a switch new writes are turned away until the
    // earlier one has ended here.
    m_busy = false;
    m_lastError = error;
    // The answer of a restaurant the controller no longer shows is not its state.
    const bool stored = answer && generation == m_generation;
    if (stored) {
        m_state = std::move(answer);
        // Makes a refresh already on its way leave this newer state in place.
        ++m_stateVersion;
    }
    notify();
    // The answer carries the shop state only; the refresh brings the daily summary up to date too.
    if (stored)
        launchTask(refresh(), kShopLogTag, this);
    // Tells whether the platform took the change, so it is true even when a switch of restaurant
    // kept the answer from being stored.
    co_return answer.has_value();
}

QCoro::Task<bool> ShopController::actOverCurrent(Write write)
{
    return act([this, write](const QString& id) { return writeOverCurrent(m_api, id, write); });
}

// Reads, then writes, as one task, so act() stays busy over both steps. A failed read throws
// before anything is written and reaches act() like a refused write.
QCoro::Task<ShopState> ShopController::writeOverCurrent(ShopApi& api, QString restaurantId, Write write)
{
    // The API outlives the controller, so this runs on without touching it.
    auto reading = api.shop(restaurantId);
    const ShopState current = co_await std::move(reading);
    // `current` lives in this coroutine until the write has answered, so the reference handed over
    // stays valid.
    auto writing = write(api, restaurantId, current);
    co_return co_await std::move(writing);
}

// Stops the polling without cancelling requests on their way: load() drops its answer, and
// notify() no longer emits. The destructor calls it too.
void ShopController::dispose()
{
    m_disposed = true;
    m_timer.stop();
}

} // namespace velmora
