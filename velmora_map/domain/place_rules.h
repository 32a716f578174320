#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The rules a picked place must meet before the picker returns it.
struct PlaceRules
{
    // Addresses are cut to this many UTF-16 code units.
    static constexpr int maxAddressLength = 300;
    // A shorter (trimmed) address counts as no address.
    static constexpr int minAddressLength = 3;

    // The address returned with a confirmed place: the typed text when the user edits it, else the
    // looked-up address; a text shorter than 3 falls back to the looked-up address, then to
    // `pinText`; the result is cut to 300.
    static QString confirmedAddress(std::optional<QString> typed, std::optional<QString> resolved,
                                    const QString& pinText);
    // True inside the box that holds Algeria (bounds included).
    static bool insideAlgeria(double latitude, double longitude);
};

} // namespace velmora
