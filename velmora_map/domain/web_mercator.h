#pragma once

#include <QPoint>
#include <QPointF>

namespace velmora {

// A point on the earth in degrees.
struct LatLng
{
    double latitude{0.0};
    double longitude{0.0};

    bool operator==(const LatLng&) const = default;
};

// The Web Mercator projection (EPSG:3857) of a raster tile map: "world pixels" of a zoom level run
// from (0, 0) at 180° W, 85.05° N to (256·2^zoom, 256·2^zoom) at 180° E, 85.05° S, and tile (x, y)
// covers the world pixels [256x, 256x + 256) × [256y, 256y + 256).
struct WebMercator
{
    static constexpr int tileSize = 256;
    static constexpr int minZoom = 5;
    static constexpr int maxZoom = 18;
    // The latitude where the square world ends.
    static constexpr double maxLatitude = 85.051128779806592;

    static int clampZoom(int zoom);
    static double clampLatitude(double latitude);
    // `longitude` brought into [-180, 180).
    static double wrapLongitude(double longitude);

    // Side of the world in pixels at `zoom`.
    static double worldSize(int zoom);
    // Tiles per side at `zoom`.
    static int tileCount(int zoom);

    // World pixels of a point (latitude clamped to the projection's limits, longitude wrapped).
    static QPointF toWorld(LatLng point, int zoom);
    // The point at world pixels (y clamped to the world, x wrapped around it).
    static LatLng fromWorld(QPointF world, int zoom);
    // The tile holding a world pixel; y clamped to the existing rows, x wrapped around the world.
    static QPoint tileAt(QPointF world, int zoom);
    // A tile column brought into [0, tileCount).
    static int wrapTileX(int x, int zoom);
};

} // namespace velmora
