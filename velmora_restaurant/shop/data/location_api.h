#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_restaurant/shop/domain/restaurant_location.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;

// The restaurant's location on the map and the platform's geocoding, over the shared client. It is
// also the address lookup of the map place picker.
class LocationApi : public GeoLookup
{
public:
    // The warning of a location saved outside the restaurant's wilaya.
    static constexpr QStringView outsideWilayaWarning = u"OUTSIDE_WILAYA";

    // `client` must outlive the API.
    explicit LocationApi(ApiClient& client);

    // PUT /organizations/{id}/location {"lat", "lng", "address"}. Refusals ("LOCATION_ZERO",
    // "LOCATION_OUTSIDE_ALGERIA", ...) come as the client's ApiException.
    QCoro::Task<LocationSaved> set(QString organizationId, GeoPlace place);
    // GET /organizations/{id}/delivery-settings: its "location", or none when it has no valid one.
    QCoro::Task<std::optional<RestaurantLocation>> get(QString organizationId);

    // GET /geocode/reverse?lat&lng&lang: the answer's "result" as a place. An ApiException (an
    // error answer, no connection) gives none; any other failure passes.
    QCoro::Task<std::optional<GeoPlace>> reverse(QString languageCode, double latitude, double longitude) override;
    // GET /geocode/search?q&lang: the valid places of "results", in the server's order.
    QCoro::Task<QList<GeoPlace>> search(QString query, QString languageCode) override;

    // A coordinate as a query value: the shortest decimal text that reads back as the same number,
    // never in exponent form, with one decimal for a whole number (36.1898, 36.0, -0.5).
    static QString coordinateText(double degrees);

private:
    ApiClient& m_client;
};

} // namespace velmora
