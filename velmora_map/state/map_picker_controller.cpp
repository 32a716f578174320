/*
 * Drives the picker by changing its state and then emitting changed(), so that a view can read the
 * new state through the getters. Gestures and device positions go through resolveSoon(), whose
 * timer starts a numbered lookup, while a chosen search result brings its own address and skips
 * that step. Lookups, searches and positioning run as coroutines that may outlive the controller,
 * so each checks a QPointer before it touches a member again. Confirming is possible once the pin
 * is placed and no address lookup is pending.
 */
#include "velmora_map/state/map_picker_controller.h"

#include "velmora_foundation/core/api/failure_log.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_map/data/my_location_stub.h"
#include "velmora_map/domain/map_log_tag.h"
#include "velmora_map/domain/place_rules.h"
#include "velmora_map/l10n/map_picker_strings.h"

#include <QPointer>

#include <exception>

namespace velmora {

MapPickerController::MapPickerController(GeoLookup& lookup, std::optional<GeoPlace> start, LatLng defaultCentre,
                                         QString languageCode, QObject* parent)
    : QObject{parent}, m_lookup{lookup}, m_languageCode{std::move(languageCode)}
{
    // A start place counts as placed and brings its own text, so it can be confirmed at once
    // without a lookup.
    if (start) {
        m_centre = {start->latitude, start->longitude};
        m_resolvedAddress = start->text;
        m_placed = true;
    } else {
        m_centre = defaultCentre;
    }
    // Single shot, so one pause leads to one lookup; a repeating timer would keep asking for the
    // same point.
    m_lookupTimer.setSingleShot(true);
    connect(&m_lookupTimer, &QTimer::timeout, this, &MapPickerController::lookupNow);
}

MapPickerController::~MapPickerController()
{
    m_lookupTimer.stop();
}

std::unique_ptr<MapPickerController> MapPickerController::make(GeoLookup& lookup, std::optional<GeoPlace> start,
                                                               const MapPickerConfig& config, QStringView languageCode)
{
    // The code is passed through the picker's strings first, so addresses are requested in the
    // language its texts are shown in.
    return std::make_unique<MapPickerController>(lookup, std::move(start),
                                                 LatLng{config.defaultLatitude, config.defaultLongitude},
                                                 MapPickerStrings::of(languageCode).languageCode());
}

void MapPickerController::cameraMoved(LatLng centre, bool byUser)
{
    m_centre = centre;
    // Moves made by the program only update the centre. If they went further, the camera report
    // that follows choosing a result would start a lookup and replace the chosen text.
    if (!byUser)
        return;
    m_placed = true;
    resolveSoon(false);
}

void MapPickerController::resolveSoon(bool immediate)
{
    // Restarting the timer makes a run of gestures wait for its last one. Raising the counter
    // here, not when the timer fires, makes an answer already on its way stale at once, and the
    // resolving flag blocks confirming meanwhile.
    m_lookupTimer.stop();
    ++m_requestCounter;
    m_resolving = true;
    emit changed();
    // Even a delay of zero goes through the event loop, so the lookup starts after the caller has
    // returned.
    m_lookupTimer.start(immediate ? std::chrono::milliseconds(0) : m_resolveDelay);
}

void MapPickerController::lookupNow()
{
    // Where the map is when the pause ends.
    launchTask(resolveAt(m_requestCounter, m_languageCode, m_centre), kMapLogTag, this);
}

// The parameters are taken by value so that the coroutine keeps its own copies while it is
// suspended.
QCoro::Task<> MapPickerController::resolveAt(int request, QString languageCode, LatLng point)
{
    const QPointer<MapPickerController> self(this);
    std::optional<GeoPlace> place;
    try {
        auto looking = m_lookup.reverse(languageCode, point.latitude, point.longitude);
        place = co_await std::move(looking);
    } catch (...) {
        // The lookup service reports "nothing found" as none; anything else it throws counts the same.
        logFailure(kMapLogTag, "address lookup failed:", std::current_exception());
    }
    // The pointer is tested first because the counter belongs to the controller. Example: a
    // gesture starts request 1, and another raises the counter to 2 before the answer comes; 2 !=
    // 1, so answer 1 is dropped and resolving stays true for request 2.
    if (!self || m_requestCounter != request)
        co_return;
    m_resolvedAddress = place ? std::optional<QString>(place->text) : std::nullopt;
    m_resolving = false;
    emit changed();
}

void MapPickerController::moveTo(LatLng point, int zoom, std::optional<QString> street)
{
    // Emitted before the centre is set: a page that reports the move back during this call
    // overwrites the centre, and the assignment below then restores the exact point.
    emit cameraMoveRequested(point, zoom);
    // The exact point, not the camera's reading of it.
    m_centre = point;
    m_placed = true;
    if (!street) {
        resolveSoon(true);
        return;
    }
    // The street is known: a lookup still pending is dropped.
    m_lookupTimer.stop();
    // Stopping the timer covers a lookup not yet started; the new number covers one already sent.
    ++m_requestCounter;
    m_resolvedAddress = std::move(street);
    m_resolving = false;
    emit changed();
}

void MapPickerController::search(const QString& text)
{
    const QString query = text.trimmed();
    // Blanks at the ends do not count: "  ab " is two characters and is ignored, leaving earlier
    // results and messages as they were.
    if (query.size() < minQueryLength)
        return;
    m_searching = true;
    m_message = Message::none;
    emit changed();
    launchTask(doSearch(query, m_languageCode), kMapLogTag, this);
}

QCoro::Task<> MapPickerController::doSearch(QString query, QString languageCode)
{
    const QPointer<MapPickerController> self(this);
    std::optional<QList<GeoPlace>> found;
    try {
        auto searching = m_lookup.search(query, languageCode);
        found = co_await std::move(searching);
    } catch (...) {
        logFailure(kMapLogTag, "address search failed:", std::current_exception());
    }
    if (!self)
        co_return;
    m_searching = false;
    // An empty list is still a successful search. Only an exception leaves `found` unset and leads
    // to the unavailable message.
    if (found) {
        m_results = *found;
        m_searched = true;
    } else {
        m_results.clear();
        m_message = Message::searchUnavailable;
    }
    emit changed();
}

void MapPickerController::choose(int index)
{
    if (index < 0 || index >= m_results.size())
        return;
    // Copied, not referenced, because the list is cleared on the next line.
    const GeoPlace place = m_results.at(index);
    m_results.clear();
    m_searched = false;
    emit changed();
    moveTo({place.latitude, place.longitude}, placedZoom, place.text);
}

void MapPickerController::locate()
{
    m_message = Message::none;
    emit changed();
    launchTask(doLocate(), kMapLogTag, this);
}

QCoro::Task<> MapPickerController::doLocate()
{
    const QPointer<MapPickerController> self(this);
    std::optional<DevicePosition> position;
    try {
        auto locating = currentPosition();
        position = co_await std::move(locating);
    } catch (...) {
        logFailure(kMapLogTag, "device position failed:", std::current_exception());
    }
    if (!self)
        co_return;
    // A position that is absent and a request that threw end here alike, with the pin left where
    // it was.
    if (!position) {
        m_message = Message::locationFailed;
        emit changed();
        co_return;
    }
    moveTo({position->lat, position->lng}, placedZoom);
}

void MapPickerController::startEditing()
{
    m_editing = true;
    emit changed();
}

void MapPickerController::confirm(std::optional<QString> typed)
{
    if (!canConfirm())
        return;
    const QString pinText = MapPickerStrings::of(m_languageCode)._t(u"pinText");
    // Typed text counts only in editing mode; otherwise it is replaced by none before the address
    // is chosen.
    const QString address =
        PlaceRules::confirmedAddress(m_editing ? std::move(typed) : std::nullopt, m_resolvedAddress, pinText);
    // A point outside leaves the picker open with its pin and address intact, so the user can move
    // the pin and confirm again.
    if (!PlaceRules::insideAlgeria(m_centre.latitude, m_centre.longitude)) {
        m_message = Message::outsideAlgeria;
        emit changed();
        return;
    }
    m_lookupTimer.stop();
    emit confirmed(GeoPlace{m_centre.latitude, m_centre.longitude, address});
}

} // namespace velmora
