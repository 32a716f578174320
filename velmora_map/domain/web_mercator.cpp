/*
 * Converts between degrees, world pixels and tile numbers. Going east or west wraps around the
 * world, while north and south stop at its edges. The zoom is used as given, so a caller that
 * needs it within minZoom and maxZoom applies clampZoom() first.
 */
#include "velmora_map/domain/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

int WebMercator::clampZoom(int zoom)
{
    return std::clamp(zoom, minZoom, maxZoom);
}

double WebMercator::clampLatitude(double latitude)
{
    return std::clamp(latitude, -maxLatitude, maxLatitude);
}

double WebMercator::wrapLongitude(double longitude)
{
    // fmod keeps the sign of its input: -190 gives -10, then 350 after the correction, and so 170.
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    return wrapped - 180.0;
}

double WebMercator::worldSize(int zoom)
{
    return std::ldexp(double(tileSize), zoom);
}

int WebMercator::tileCount(int zoom)
{
    return 1 << zoom;
}

QPointF WebMercator::toWorld(LatLng point, int zoom)
{
    const double size = worldSize(zoom);
    const double x = (wrapLongitude(point.longitude) + 180.0) / 360.0 * size;
    const double phi = clampLatitude(point.latitude) * std::numbers::pi / 180.0;
    // At the equator the logarithm is 0, which puts y at half the world's size.
    const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * size;
    return {x, std::clamp(y, 0.0, size)};
}

LatLng WebMercator::fromWorld(QPointF world, int zoom)
{
    const double size = worldSize(zoom);
    const double y = std::clamp(world.y(), 0.0, size);
    const double n = std::numbers::pi * (1.0 - 2.0 * y / size);
    const double latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    const double longitude = wrapLongitude(world.x() / size * 360.0 - 180.0);
    return {clampLatitude(latitude), longitude};
}

QPoint WebMercator::tileAt(QPointF world, int zoom)
{
    const int count = tileCount(zoom);
    // Rounding down matters left of the world: pixel -1 falls in column -1, which wraps to the
    // last one, where plain truncation would give column 0.
    const int x = wrapTileX(int(std::floor(world.x() / tileSize)), zoom);
    // A y equal to the world's size would give row count, one past the last.
    const int y = std::clamp(int(std::floor(world.y() / tileSize)), 0, count - 1);
    return {x, y};
}

int WebMercator::wrapTileX(int x, int zoom)
{
    const int count = tileCount(zoom);
    const int wrapped = x % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

} // namespace velmora
