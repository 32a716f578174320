#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace velmora::standin {

// The map side of the stand-in: raster tiles drawn on the fly (sea, land with a rough Algerian
// coast, a graticule, a street grid around the towns and their names at their real positions) and
// the geocoding endpoints over a small list of real Algerian places named in Arabic, French and
// English. Tiles need no sign-in; geocoding does, as the rest of the API.
class StandinMap
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    static void install(test::FakePlatform& platform, UserOf userOf);

    // The 256-pixel tile (zoom, x, y) of the Web Mercator grid; the same every time. Town names are
    // written only when a QGuiApplication runs (text needs its fonts).
    static QImage drawTile(int zoom, int x, int y);
    static QByteArray tilePng(int zoom, int x, int y);
};

} // namespace velmora::standin
