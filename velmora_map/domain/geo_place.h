#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// A place on the map: a position in degrees and its address or display text.
struct GeoPlace
{
    double latitude{0.0};  // JSON "lat"
    double longitude{0.0}; // JSON "lng"
    QString text;          // JSON "text"

    // A place only when `value` is an object whose "lat" and "lng" are numbers and whose "text" is
    // a non-empty text.
    static std::optional<GeoPlace> tryFromJson(const QJsonValue& value);

    bool operator==(const GeoPlace&) const = default;
};

// The address lookups the map picker asks for. The caller provides them (over the platform's
// geocoding endpoints) and keeps the service alive while the picker is open.
class GeoLookup
{
public:
    virtual ~GeoLookup() = default;

    // The address at a point, or none.
    virtual QCoro::Task<std::optional<GeoPlace>> reverse(QString languageCode, double latitude, double longitude) = 0;
    // The places matching `query`, in the server's order. May fail with an exception.
    virtual QCoro::Task<QList<GeoPlace>> search(QString query, QString languageCode) = 0;
};

} // namespace velmora
