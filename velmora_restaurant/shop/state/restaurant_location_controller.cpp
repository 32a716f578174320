/*
 * Reads one restaurant's place from the location API and writes a picked place back. load() and
 * save() start detached tasks that carry their own copy of the restaurant id, check after the
 * answer that the controller still exists, and publish through changed(). A switch of restaurant
 * clears the state and reads again, and m_generation decides which read may still store its
 * answer.
 */
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"

#include <QPointer>

namespace velmora {

namespace {
}

RestaurantLocationController::RestaurantLocationController(LocationApi& api, QString organizationId, QObject* parent)
    : QObject{parent}, m_api{api}, m_organizationId{std::move(organizationId)}
{
}

// An empty m_location can mean "not read yet" or "no place set"; m_answered tells the two apart.
std::optional<bool> RestaurantLocationController::missing() const
{
    if (!m_answered)
        return std::nullopt;
    return !m_location.has_value();
}

void RestaurantLocationController::load()
{
    launchTask(doLoad(++m_generation, m_organizationId), kShopLogTag, this);
}

QCoro::Task<> RestaurantLocationController::doLoad(quint64 generation, QString organizationId)
{
    const QPointer<RestaurantLocationController> self(this);
    std::optional<RestaurantLocation> location;
    bool failed = false;
    try {
        auto reading = m_api.get(organizationId);
        location = co_await std::move(reading);
    } catch (...) {
        failed = true;
    }
    // If restaurant A is read as number 1 and a switch to B starts number 2, a late answer for A
    // finds 1 != 2 and is dropped.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_error = failed;
    // After a failed read the earlier place and m_answered stay, so missing() keeps its last
    // answer while error() is true.
    if (!failed) {
        m_location = location;
        m_answered = true;
    }
    emit changed();
}

void RestaurantLocationController::setOrganizationId(const QString& organizationId)
{
    if (organizationId == m_organizationId)
        return;
    m_organizationId = organizationId;
    // Everything read is cleared before changed(), so no listener sees the old place under the new
    // id.
    m_location.reset();
    m_answered = false;
    m_loading = true;
    m_error = false;
    emit changed();
    load();
}

void RestaurantLocationController::save(const GeoPlace& place)
{
    launchTask(doSave(m_organizationId, place), kShopLogTag, this);
}

QCoro::Task<> RestaurantLocationController::doSave(QString organizationId, GeoPlace place)
{
    const QPointer<RestaurantLocationController> self(this);
    std::optional<LocationSaved> saved;
    SaveOutcome outcome = SaveOutcome::failed;
    try {
        auto saving = m_api.set(organizationId, place);
        saved = co_await std::move(saving);
        outcome = saved->outsideWilaya ? SaveOutcome::savedOutsideWilaya : SaveOutcome::saved;
    } catch (const ApiException& error) {
        // Status 0 means no answer came: LOCATION_ZERO gives invalid, a 500 with another code
        // gives failed, and status 0 gives unreachable.
        outcome = error.code() == u"LOCATION_ZERO" || error.code() == u"LOCATION_OUTSIDE_ALGERIA" ? SaveOutcome::invalid
                  : error.status() != 0                                                           ? SaveOutcome::failed
                                        : SaveOutcome::unreachable;
    }
    // Any other failure passes to launchTask, which logs it.
    if (!self)
        co_return;
    // The place of a restaurant switched away from meanwhile is saved, but not shown.
    if (saved && organizationId == m_organizationId) {
        // A read still on its way must not bring back the place from before the save.
        ++m_generation;
        m_location = saved->location;
        m_answered = true;
        // A read overtaken by this save returns early and would not clear the flag, so it is
        // cleared here.
        m_loading = false;
        m_error = false;
        emit changed();
        emit locationSaved(saved->location);
    }
    // Sent after a switch of restaurant as well, so whoever waits for the save learns its outcome.
    emit saveFinished(outcome);
}

} // namespace velmora
