#pragma once

#include <QString>

namespace velmora {

// Where the picker's map takes its tiles from and where it starts.
struct MapPickerConfig
{
    // Raster tile address with the placeholders {z}, {x} and {y}.
    QString tileUrlTemplate;
    // The application identifier the map view puts into the User-Agent of its tile requests.
    QString tileUserAgent;
    // Used when the picker opens without a start place.
    double defaultLatitude{0.0};
    double defaultLongitude{0.0};
};

} // namespace velmora
