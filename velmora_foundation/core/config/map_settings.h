#pragma once

#include <QString>

namespace velmora {

// Where the map takes its tiles from, and how the program names itself to the tile server.
class MapSettings
{
public:
    MapSettings() = delete;

    // The program's identifier in the User-Agent of its tile requests, the same in every build.
    static constexpr const char* tileUserAgent = "dz.velmora.restaurant";
    // Where the picker opens without a place: the centre of Sétif.
    static constexpr double defaultLatitude = 36.1898;
    static constexpr double defaultLongitude = 5.4108;

    // The platform's raster tiles: the API base URL without trailing "/" and
    // "/map-tiles/{z}/{x}/{y}.png" (Web Mercator zoom, column and row).
    static QString tileUrl();
};

} // namespace velmora
