/*
 * Saves and reads a restaurant's location and looks up places by point or by text. Missing or
 * malformed data mostly becomes an empty result here rather than an error. Client failures pass
 * through to the caller, except in reverse(), which turns an ApiException into no place.
 */
#include "velmora_restaurant/shop/data/location_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/organization_path.h"

#include <QJsonArray>
#include <QJsonObject>

#include <charconv>

namespace velmora {

LocationApi::LocationApi(ApiClient& client) : m_client(client) {}

QString LocationApi::coordinateText(double degrees)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed);
    // The shortest fixed form can outgrow the 64 characters: 1e100 needs 101 digits. Such a number
    // falls back to six decimals.
    if (error != std::errc())
        return QString::number(degrees, 'f', 6);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    QString text = QString::fromLatin1(buffer, end - buffer);
    // A whole number comes without a point: 36.0 is written as "36" and becomes "36.0" here.
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QCoro::Task<LocationSaved> LocationApi::set(QString organizationId, GeoPlace place)
{
    const QJsonObject body{{QStringLiteral("lat"), place.latitude},
                           {QStringLiteral("lng"), place.longitude},
                           {QStringLiteral("address"), place.text}};
    auto call = m_client.putJson(organizationPath(organizationId, u"location"), body);
    const QJsonObject answer = co_await std::move(call);
    // The location returned is the place passed in, not one read from the answer. Only the warning
    // comes from the server; when it is absent, its text is empty and the comparison gives false.
    co_return LocationSaved{RestaurantLocation{place.latitude, place.longitude, place.text},
                            answer.value(QStringLiteral("warning")).toString() == outsideWilayaWarning};
}

QCoro::Task<std::optional<RestaurantLocation>> LocationApi::get(QString organizationId)
{
    auto call = m_client.getJson(organizationPath(organizationId, u"delivery-settings"));
    const QJsonValue answer = co_await std::move(call);
    // An answer that is not an object counts as no location, while a failed call still throws.
    if (!answer.isObject())
        co_return std::nullopt;
    co_return RestaurantLocation::tryFromJson(answer.toObject().value(QStringLiteral("location")));
}

QCoro::Task<std::optional<GeoPlace>> LocationApi::reverse(QString languageCode, double latitude, double longitude)
{
    const ApiClient::Query query{{QStringLiteral("lat"), coordinateText(latitude)},
                                 {QStringLiteral("lng"), coordinateText(longitude)},
                                 {QStringLiteral("lang"), languageCode}};
    // Declared outside the try block because it is read after it.
    QJsonValue answer;
    try {
        auto call = m_client.getJson(QStringLiteral("/geocode/reverse"), query);
        answer = co_await std::move(call);
    } catch (const ApiException&) {
        // An address is a convenience: the picker works on without one.
        co_return std::nullopt;
    }
    if (!answer.isObject())
        co_return std::nullopt;
    co_return GeoPlace::tryFromJson(answer.toObject().value(QStringLiteral("result")));
}

QCoro::Task<QList<GeoPlace>> LocationApi::search(QString query, QString languageCode)
{
    auto call =
        m_client.getJson(QStringLiteral("/geocode/search"),
                         ApiClient::Query{{QStringLiteral("q"), query}, {QStringLiteral("lang"), languageCode}});
    const QJsonValue answer = co_await std::move(call);
    QList<GeoPlace> places;
    // toObject() gives an empty object for any other kind of value, so a malformed answer ends as
    // an empty list at the check below.
    const QJsonValue results = answer.toObject().value(QStringLiteral("results"));
    if (!results.isArray())
        co_return places;
    for (const QJsonValue& entry : results.toArray()) {
        // An entry that cannot be read is skipped alone: of three with a bad second, the first and
        // third remain.
        if (const std::optional<GeoPlace> place = GeoPlace::tryFromJson(entry))
            places.append(*place);
    }
    co_return places;
}

} // namespace velmora
