/*
 * Picks the address text for a chosen place and tests a position against a box in degrees.
 */
#include "velmora_map/domain/place_rules.h"

namespace velmora {

QString PlaceRules::confirmedAddress(std::optional<QString> typed, std::optional<QString> resolved,
                                     const QString& pinText)
{
    const QString lookedUp = resolved.value_or(QString()).trimmed();
    QString candidate = typed ? typed->trimmed() : lookedUp;
    // Typed "ab" has 2 characters, so the looked-up address takes over; if that is too short as
    // well, pinText is used untrimmed.
    if (candidate.size() < minAddressLength)
        candidate = lookedUp;
    if (candidate.size() < minAddressLength)
        candidate = pinText;
    if (candidate.size() > maxAddressLength)
        candidate.truncate(maxAddressLength);
    return candidate;
}

bool PlaceRules::insideAlgeria(double latitude, double longitude)
{
    return latitude >= 18.9 && latitude <= 37.2 && longitude >= -8.7 && longitude <= 12.0;
}

} // namespace velmora
