#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_map/domain/map_picker_config.h"
#include "velmora_map/domain/web_mercator.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

// The flow of the map place picker: where the pin points, the address looked up under it once the
// map stops moving, the place search, the device position and the checks before a place is
// confirmed. It talks only to a GeoLookup; the page moves its map view when asked to
// (cameraMoveRequested) and reports every camera change back (cameraMoved).
//
// Address lookups are debounced by one timer and numbered: only the answer of the latest request is
// applied, and choosing a search result makes a lookup still on its way stale. Search answers carry
// no number and are applied in the order they arrive.
class MapPickerController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(MapPickerController)

public:
    // The pause between the map stopping and the address lookup.
    static constexpr std::chrono::milliseconds defaultResolveDelay{600};
    static constexpr int placedZoom = 17;
    static constexpr int unplacedZoom = 13;
    // Shorter queries (blanks aside) search nothing.
    static constexpr int minQueryLength = 3;

    // The message line above the map.
    enum class Message { none, searchUnavailable, locationFailed, outsideAlgeria };

    // `lookup` must outlive the controller; `languageCode` ("ar", "fr" or "en") is sent with every
    // lookup. Without a start place the pin is not placed and the map starts at `defaultCentre`.
    MapPickerController(GeoLookup& lookup, std::optional<GeoPlace> start, LatLng defaultCentre, QString languageCode,
                        QObject* parent = nullptr);
    ~MapPickerController() override;

    // The flow of one opening of the picker: it starts at `start`, else at the configured default
    // centre, and looks up in the picker's own language for `languageCode`.
    static std::unique_ptr<MapPickerController> make(GeoLookup& lookup, std::optional<GeoPlace> start,
                                                     const MapPickerConfig& config, QStringView languageCode);

    // Tests shorten the pause before the address lookup.
    void setResolveDelay(std::chrono::milliseconds delay) { m_resolveDelay = delay; }

    const QString& languageCode() const { return m_languageCode; }
    LatLng centre() const { return m_centre; }
    // A pin position has been chosen (start place, map moved by the user or tapped, result chosen).
    bool placed() const { return m_placed; }
    const std::optional<QString>& resolvedAddress() const { return m_resolvedAddress; }
    // An address lookup is pending.
    bool resolving() const { return m_resolving; }
    bool searching() const { return m_searching; }
    // The last search succeeded and no result was chosen since.
    bool searched() const { return m_searched; }
    const QList<GeoPlace>& results() const { return m_results; }
    Message message() const { return m_message; }
    // The user rewrites the address; stays so while the picker is open.
    bool editing() const { return m_editing; }
    bool canConfirm() const { return m_placed && !m_resolving; }

    // The map's camera moved to `centre`; `byUser` for a gesture, which places the pin and looks up
    // the address after the pause.
    void cameraMoved(LatLng centre, bool byUser);
    // Places the pin at `point` and moves the camera there at `zoom`. With a street text that is the
    // address at once; without one the address is looked up at once.
    void moveTo(LatLng point, int zoom, std::optional<QString> street = std::nullopt);
    // Searches places for the trimmed text, when it has at least three characters.
    void search(const QString& text);
    // Moves to the result at `index` with its text as the address.
    void choose(int index);
    // Moves to the device position, or tells that there is none.
    void locate();
    void startEditing();
    // Confirms the pin with `typed` (the address field while editing, else none): confirmed() or the
    // outside-Algeria message.
    void confirm(std::optional<QString> typed);

Q_SIGNALS:
    void changed();
    // The page moves its map view; it reports the move back through cameraMoved().
    void cameraMoveRequested(velmora::LatLng point, int zoom);
    void confirmed(velmora::GeoPlace place);

private:
    void resolveSoon(bool immediate);
    void lookupNow();
    QCoro::Task<> resolveAt(int request, QString languageCode, LatLng point);
    QCoro::Task<> doSearch(QString query, QString languageCode);
    QCoro::Task<> doLocate();

    GeoLookup& m_lookup;
    QString m_languageCode;
    std::chrono::milliseconds m_resolveDelay{defaultResolveDelay};

    LatLng m_centre;
    bool m_placed{false};
    std::optional<QString> m_resolvedAddress;
    bool m_resolving{false};
    bool m_searching{false};
    bool m_searched{false};
    QList<GeoPlace> m_results;
    Message m_message{Message::none};
    bool m_editing{false};
    QTimer m_lookupTimer;
    // The number of the latest address lookup; answers of earlier ones are dropped.
    int m_requestCounter{0};
};

} // namespace velmora
