#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_restaurant/shop/domain/restaurant_location.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class LocationApi;

// A restaurant's place on the map as the location card and the home's strip show it: read on
// demand, saved from a place picked on the map. Reads are numbered: only the latest one is applied,
// and a save makes every read still on its way stale, so that it never brings back the place from
// before the save.
class RestaurantLocationController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantLocationController)

public:
    // How a save ended.
    enum class SaveOutcome {
        saved,
        // Saved, but the place lies outside the restaurant's wilaya.
        savedOutsideWilaya,
        // Refused: the place is not valid ("LOCATION_ZERO", "LOCATION_OUTSIDE_ALGERIA").
        invalid,
        // Refused for another reason.
        failed,
        // No answer.
        unreachable,
    };
    Q_ENUM(SaveOutcome)

    // `api` must outlive the controller. Nothing is read before load().
    RestaurantLocationController(LocationApi& api, QString organizationId, QObject* parent = nullptr);

    LocationApi& api() const { return m_api; }
    const QString& organizationId() const { return m_organizationId; }
    const std::optional<RestaurantLocation>& location() const { return m_location; }
    // No read has answered yet since the start or the last change of restaurant.
    bool loading() const { return m_loading; }
    // The last read failed.
    bool error() const { return m_error; }
    // None until a read answered; then whether the restaurant has no place on the map.
    std::optional<bool> missing() const;

    // Reads the location; a retry keeps what is shown until the answer.
    void load();
    // Another restaurant: forgets what was read and reads again.
    void setOrganizationId(const QString& organizationId);
    // Saves a place picked on the map.
    void save(const GeoPlace& place);

Q_SIGNALS:
    void changed();
    // A save ended; on success the location is already replaced.
    void saveFinished(velmora::RestaurantLocationController::SaveOutcome outcome);
    // A place was saved for the restaurant shown.
    void locationSaved(const velmora::RestaurantLocation& location);

private:
    QCoro::Task<> doLoad(quint64 generation, QString organizationId);
    QCoro::Task<> doSave(QString organizationId, GeoPlace place);

    LocationApi& m_api;
    QString m_organizationId;
    std::optional<RestaurantLocation> m_location;
    bool m_loading{true};
    bool m_error{false};
    bool m_answered{false};
    // The number of the latest read; answers of earlier ones are dropped.
    quint64 m_generation{0};
};

} // namespace velmora
