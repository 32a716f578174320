/*
 * Reads settings into a form, collects the user's edits there and writes them back on top of a
 * freshly read copy. open() has to come first: until doLoad() has filled m_form, the setters and
 * save() do nothing. doLoad() and doSave() carry the m_generation they were started with and
 * compare it after their waits, so an answer from before a reopening cannot touch the new form.
 * Station changes take a separate path through the kitchen controller and need no form.
 */
#include "velmora_restaurant/kitchen/state/kitchen_settings_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/kitchen/domain/kitchen_log_tag.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"

#include <QPointer>

namespace velmora {

namespace {

// The order decides: the INVALID_SETTINGS code wins whatever the status, then the plan lock, and
// the rest splits on status 0, which means no answer came. A 403 without a plan lock gives
// forbidden.
KitchenSettingsController::Error saveError(const ApiException& e)
{
    if (e.code() == u"INVALID_SETTINGS")
        return KitchenSettingsController::Error::invalid;
    if (e.status() != 0 && e.planLocked())
        return KitchenSettingsController::Error::planLocked;
    return e.status() != 0 ? KitchenSettingsController::Error::forbidden : KitchenSettingsController::Error::network;
}

} // namespace

KitchenSettingsController::KitchenSettingsController(KitchenSettingsApi& api, QString restaurantId,
                                                     KitchenController& kitchen, bool mayEdit, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_kitchen{&kitchen}, m_mayEdit{mayEdit}
{
}

void KitchenSettingsController::open()
{
    m_form.reset();
    m_loading = true;
    m_loadFailed = false;
    // A save from before may still be running; doSave() then finds a newer generation and leaves
    // this flag alone.
    m_saving = false;
    m_error = Error::none;
    emit changed();
    // Raising the number makes earlier reads stale: after two quick openings the answer for 1
    // meets m_generation 2 and is dropped.
    launchTask(doLoad(++m_generation), kKitchenLogTag, this);
    if (m_kitchen)
        launchTask(m_kitchen->loadStationItems(), kKitchenLogTag, m_kitchen);
}

QCoro::Task<> KitchenSettingsController::doLoad(quint64 generation)
{
    const QPointer<KitchenSettingsController> self(this);
    std::optional<KitchenSettings> settings;
    std::exception_ptr other;
    try {
        auto reading = m_api.settings(m_restaurantId);
        settings = co_await std::move(reading);
    } catch (const ApiException&) {
    } catch (...) {
        // Kept until loading has ended and the page was told, then thrown on. An ApiException goes
        // no further, as m_loadFailed reports it.
        other = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_loadFailed = !settings;
    if (settings)
        m_form.emplace(*settings);
    if (settings)
        emit formFilled();
    emit changed();
    if (other)
        std::rethrow_exception(other);
}

// All the form's setters pass through here, so the checks for permission and a filled form stand
// in one place. `change` runs before the return, which lets the callers' lambdas capture by
// reference.
template <class Change> void KitchenSettingsController::edit(Change change, bool notify)
{
    if (!m_mayEdit || !m_form)
        return;
    change(*m_form);
    if (notify)
        emit changed();
}

void KitchenSettingsController::setText(Field field, const QString& text)
{
    edit([&](KitchenSettingsForm& form) { form.setText(field, text); }, false);
}

void KitchenSettingsController::setFooter(const QString& text)
{
    edit([&](KitchenSettingsForm& form) { form.setFooter(text); }, false);
}

void KitchenSettingsController::setKitchenMode(const QString& mode)
{
    edit([&](KitchenSettingsForm& form) { form.setKitchenMode(mode); }, true);
}

void KitchenSettingsController::setNumberingContinuous(bool continuous)
{
    edit([&](KitchenSettingsForm& form) { form.setNumberingContinuous(continuous); }, true);
}

void KitchenSettingsController::setShowLogo(bool show)
{
    edit([&](KitchenSettingsForm& form) { form.setShowLogo(show); }, true);
}

void KitchenSettingsController::setGroupSimilarItems(bool group)
{
    edit([&](KitchenSettingsForm& form) { form.setGroupSimilarItems(group); }, true);
}

void KitchenSettingsController::save()
{
    if (!m_mayEdit || !m_form || m_saving)
        return;
    // Set before the task starts, so a second save() meanwhile returns at the check above.
    m_saving = true;
    m_error = Error::none;
    emit changed();
    // The task gets its own copy of the form; what is typed during the save goes into m_form and
    // not into this write.
    launchTask(doSave(m_generation, *m_form), kKitchenLogTag, this);
}

QCoro::Task<> KitchenSettingsController::doSave(quint64 generation, KitchenSettingsForm form)
{
    const QPointer<KitchenSettingsController> self(this);
    KitchenSettingsApi& api = m_api;
    const QString restaurantId = m_restaurantId;
    std::optional<KitchenSettings> sent;
    Error error = Error::none;
    std::exception_ptr other;
    try {
        auto reading = api.settings(restaurantId);
        const KitchenSettings latest = co_await std::move(reading);
        if (!self)
            co_return;
        sent = form.applyTo(latest);
        // If the numbering call fails after this one succeeded, the settings stay written but
        // m_form is not rebased, and the next save makes both calls again.
        auto writing = api.putSettings(restaurantId, *sent);
        co_await std::move(writing);
        if (!self)
            co_return;
        auto numbering = api.putNumbering(restaurantId, sent->numberingContinuous);
        co_await std::move(numbering);
    } catch (const ApiException& e) {
        error = saveError(e);
    } catch (...) {
        other = std::current_exception();
    }
    if (!self)
        co_return;
    // False when the page was opened again during the save. The new form and flags are then left
    // alone, but the write did happen, so the kitchen still refreshes and saved() is still
    // emitted.
    const bool current = generation == m_generation;
    if (current) {
        m_saving = false;
        m_error = error;
        if (error == Error::none && !other && m_form) {
            // `sent` has a value here: with neither `error` nor `other` set, the calls above ran
            // to their end.
            m_form->rebase(*sent);
            emit formFilled();
        }
    }
    if (error == Error::none && !other) {
        // The kitchen display takes the new mode and times.
        if (m_kitchen)
            m_kitchen->refreshLater();
        emit saved();
    }
    if (current)
        emit changed();
    if (other)
        std::rethrow_exception(other);
}

void KitchenSettingsController::assignStation(const QString& itemId, const QString& station)
{
    if (!m_mayEdit || !m_kitchen)
        return;
    // Only a listed item already at that station is skipped; one that the list does not hold is
    // still sent.
    for (const StationItem& item : m_kitchen->stationItems()) {
        if (item.id == itemId && item.station == station)
            return;
    }
    launchTask(doAssign(itemId, station), kKitchenLogTag, this);
}

QCoro::Task<> KitchenSettingsController::doAssign(QString itemId, QString station)
{
    const QPointer<KitchenSettingsController> self(this);
    bool refused = false;
    try {
        // A QCoro task runs at once up to its first wait, so the caller's check of m_kitchen still
        // holds here.
        auto moving = m_kitchen->assignStation(QStringList{itemId}, station);
        co_await std::move(moving);
    } catch (...) {
        // Whatever stopped it, the item stays where the kitchen display's list says.
        refused = true;
    }
    // Success emits nothing here: the kitchen controller reloads its items and announces them with
    // its own changed().
    if (self && refused)
        emit stationRefused();
}

} // namespace velmora
