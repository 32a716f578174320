#pragma once

#include "velmora_map/domain/web_mercator.h"

#include <QCache>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace velmora {

class BoundedFetcher;

// A raster tile map in the Web Mercator projection, drawn with QPainter: 256-pixel tiles from a
// URL template with {z}, {x} and {y}, zoom 5 to 18, dragged to pan, the wheel to zoom, a click to
// tap a point. Tiles come through the view's own fetcher and disk cache (never with the
// application's sign-in), each bounded in time, and a placeholder grid shows where they have not
// arrived yet.
class TileMapView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TileMapView)

public:
    // `userAgent` goes into the User-Agent header of every tile request; tiles are cached on disk
    // in `cacheFolder` (no disk cache when it is empty).
    TileMapView(QString urlTemplate, QString userAgent, const QString& cacheFolder, QWidget* parent = nullptr);
    ~TileMapView() override;

    // The folder under the user's cache location where the map keeps its tiles.
    static QString defaultCacheFolder();

    // Drawn under the tiles and as the placeholder grid.
    void setBackground(const QColor& color);
    // The corners of the map are rounded by this radius.
    void setCornerRadius(int radius);

    LatLng center() const;
    int zoom() const { return m_zoom; }
    // Moves the camera (the zoom is kept within the view's limits). Reported by cameraChanged(false).
    void moveCamera(LatLng center, int zoom);

    // The address of a tile.
    QUrl tileUrl(int zoom, int x, int y) const;
    // Tile requests on their way (for tests and diagnostics).
    int pendingTiles() const { return int(m_pending.size()); }

Q_SIGNALS:
    // The camera moved; `byUser` when a gesture moved it (drag or wheel).
    void cameraChanged(bool byUser);
    // The user clicked the map without dragging it.
    void tapped(velmora::LatLng point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static quint64 tileKey(int zoom, int x, int y);
    // World pixel of the widget's top-left corner.
    QPointF origin() const;
    void setCenterWorld(QPointF world);
    void zoomAround(QPointF widgetPoint, int zoom);
    // Starts requests for the visible tiles not yet held and stops those no longer visible.
    void requestVisibleTiles();
    void fetchTile(int zoom, int x, int y);
    QCoro::Task<> loadTile(int zoom, int x, int y);
    // The best image for a tile: the tile itself, else a part of a held parent tile.
    bool drawTile(QPainter& painter, const QRectF& target, int zoom, int x, int y) const;
    void drawPlaceholderGrid(QPainter& painter) const;

    QString m_urlTemplate;
    QByteArray m_userAgent;
    BoundedFetcher* m_fetcher{nullptr};
    QColor m_background{0xE8, 0xE4, 0xDC};
    int m_cornerRadius{0};
    int m_zoom{13};
    QPointF m_centerWorld;
    QCache<quint64, QImage> m_tiles;
    // The tiles on their way and their addresses.
    QHash<quint64, QUrl> m_pending;
    QSet<quint64> m_failed;
    // Mouse gesture in progress.
    bool m_pressed{false};
    bool m_dragging{false};
    QPoint m_pressPos;
    QPoint m_lastPos;
    int m_wheelRemainder{0};
};

} // namespace velmora
