/*
 * Draws a draggable, zoomable map from square image tiles. The camera is a centre in world pixels
 * at the current zoom, and camera changes go through setCenterWorld, which normalises it, requests
 * missing tiles and repaints. A tile key is pending while its download runs, then moves to the
 * memory cache or to the failed set, and painting reads only the memory cache. Tiles that leave
 * the view are cancelled. Listeners learn of camera changes through a signal that tells user moves
 * from moves made by code, and of clicks without a drag through another.
 */
#include "velmora_map/ui/tile_map_view.h"

#include "velmora_foundation/core/api/bounded_fetcher.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_map/domain/map_log_tag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Tiles kept decoded in memory (256 KB each); a full-screen map shows about 40.
constexpr int kMemoryTiles = 160;
constexpr qint64 kDiskCacheBytes = 200LL * 1024 * 1024;
// A tile that takes longer is given up (and not asked again until the zoom changes).
constexpr std::chrono::seconds kTileTimeout{20};
// Parent tiles looked at while a tile loads (a zoomed-in part of a coarser tile beats the grid).
constexpr int kParentLevels = 4;
constexpr int kGridStep = 64;

} // namespace

TileMapView::TileMapView(QString urlTemplate, QString userAgent, const QString& cacheFolder, QWidget* parent)
    : QWidget(parent), m_urlTemplate{std::move(urlTemplate)}, m_tiles(kMemoryTiles)
{
    BoundedFetcher::Options fetching;
    fetching.userAgent = std::move(userAgent);
    fetching.diskCacheDir = cacheFolder;
    fetching.diskCacheBytes = kDiskCacheBytes;
    fetching.timeout = kTileTimeout;
    // A child of the view, so it is still alive in the destructor body, where cancelAll is called
    // on it.
    m_fetcher = new BoundedFetcher(fetching, this);
    // The map draws itself the same way in every language; only its overlays follow the layout.
    setLayoutDirection(Qt::LeftToRight);
    // Promises Qt that paintEvent covers every pixel, which the fills at its start do.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    m_centerWorld = WebMercator::toWorld({}, m_zoom);
}

TileMapView::~TileMapView()
{
    // Answers still on their way are cut off; their coroutines find the view gone.
    m_fetcher->cancelAll();
    m_pending.clear();
}

QString TileMapView::defaultCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/map-tiles");
}

void TileMapView::setBackground(const QColor& color)
{
    m_background = color;
    update();
}

void TileMapView::setCornerRadius(int radius)
{
    m_cornerRadius = radius;
    update();
}

LatLng TileMapView::center() const
{
    return WebMercator::fromWorld(m_centerWorld, m_zoom);
}

// Clearing the failed set before recentring matters, because setCenterWorld requests tiles
// straight away. Failed tiles thus get another try here even when the zoom stays the same.
void TileMapView::moveCamera(LatLng center, int zoom)
{
    m_zoom = WebMercator::clampZoom(zoom);
    m_failed.clear();
    setCenterWorld(WebMercator::toWorld(center, m_zoom));
    Q_EMIT cameraChanged(false);
}

QUrl TileMapView::tileUrl(int zoom, int x, int y) const
{
    QString text = m_urlTemplate;
    text.replace(QLatin1String("{z}"), QString::number(zoom));
    text.replace(QLatin1String("{x}"), QString::number(x));
    text.replace(QLatin1String("{y}"), QString::number(y));
    return QUrl(text);
}

// Packs zoom, x and y into one number: zoom 2, x 3, y 1 gives (2 << 56) | (3 << 28) | 1. x and y
// must each stay below 2^28, or their bits would run into the next field.
quint64 TileMapView::tileKey(int zoom, int x, int y)
{
    return (quint64(zoom) << 56) | (quint64(quint32(x)) << 28) | quint64(quint32(y));
}

// The world position of the widget's top left corner; adding a widget position to it gives a world
// position.
QPointF TileMapView::origin() const
{
    return m_centerWorld - QPointF(width() / 2.0, height() / 2.0);
}

// x wraps round the world and y stops at its edges. With a world 1024 px wide, x = -10 becomes
// 1014 and x = 1030 becomes 6. fmod keeps the sign of its input, hence the extra step for negative
// values.
void TileMapView::setCenterWorld(QPointF world)
{
    const double size = WebMercator::worldSize(m_zoom);
    double x = std::fmod(world.x(), size);
    if (x < 0)
        x += size;
    m_centerWorld = QPointF(x, std::clamp(world.y(), 0.0, size));
    requestVisibleTiles();
    update();
}

void TileMapView::zoomAround(QPointF widgetPoint, int zoom)
{
    zoom = WebMercator::clampZoom(zoom);
    if (zoom == m_zoom)
        return;
    // Keep the point under the mouse where it is.
    const QPointF fromCenter = widgetPoint - QPointF(width() / 2.0, height() / 2.0);
    // World pixels double with each zoom level. With the centre at 1000 and the mouse 100 px to
    // its right, zooming in by one turns 1100 into 2200, and the new centre 2100 leaves that point
    // under the mouse.
    const QPointF underMouse = (m_centerWorld + fromCenter) * std::ldexp(1.0, zoom - m_zoom);
    m_zoom = zoom;
    m_failed.clear();
    setCenterWorld(underMouse - fromCenter);
    Q_EMIT cameraChanged(true);
}

// Starts downloads for tiles in view that are not held, pending or failed, and cancels pending
// ones that are out of view. A view without a size asks for nothing; resizeEvent calls again once
// it has one.
void TileMapView::requestVisibleTiles()
{
    if (width() <= 0 || height() <= 0)
        return;
    const QPointF topLeft = origin();
    const int count = WebMercator::tileCount(m_zoom);
    // floor rather than a plain cast: a left edge at -10 has to give tile -1, where a cast would
    // give 0 and leave a strip uncovered. Columns may run past the world's edges and are wrapped
    // below, while rows are clamped.
    const int firstX = int(std::floor(topLeft.x() / WebMercator::tileSize));
    const int lastX = int(std::floor((topLeft.x() + width()) / WebMercator::tileSize));
    const int firstY = std::max(0, int(std::floor(topLeft.y() / WebMercator::tileSize)));
    const int lastY = std::min(count - 1, int(std::floor((topLeft.y() + height()) / WebMercator::tileSize)));

    QSet<quint64> visible;
    for (int ty = firstY; ty <= lastY; ++ty) {
        for (int tx = firstX; tx <= lastX; ++tx) {
            const int x = WebMercator::wrapTileX(tx, m_zoom);
            const quint64 key = tileKey(m_zoom, x, ty);
            visible.insert(key);
            if (!m_tiles.contains(key) && !m_pending.contains(key) && !m_failed.contains(key))
                fetchTile(m_zoom, x, ty);
        }
    }
    // A tile that scrolled away is not worth waiting for; aborting finishes its reply at once.
    const auto keys = m_pending.keys();
    // Walks a copy of the keys, since take() changes m_pending. The key is removed before the
    // cancel, so the tile can be requested again if it scrolls back.
    for (quint64 key : keys) {
        if (visible.contains(key))
            continue;
        m_fetcher->cancel(m_pending.take(key));
    }
}

void TileMapView::fetchTile(int zoom, int x, int y)
{
    // Marked as pending before the task starts. If the task ended at once, a later insert would
    // leave the key pending with nothing to clear it. It also stops a wide view that shows the
    // same wrapped tile twice from fetching it twice.
    m_pending.insert(tileKey(zoom, x, y), tileUrl(zoom, x, y));
    launchTask(loadTile(zoom, x, y), kMapLogTag, this);
}

QCoro::Task<> TileMapView::loadTile(int zoom, int x, int y)
{
    // The view can be destroyed while the download is awaited, so the guard is tested before any
    // member is touched.
    QPointer<TileMapView> self(this);
    const quint64 key = tileKey(zoom, x, y);
    auto exchange = m_fetcher->get(tileUrl(zoom, x, y), BoundedFetcher::CacheUse::preferCache);
    const BoundedFetcher::Answer answer = co_await std::move(exchange);
    // A cancelled tile was already let go by whoever cancelled it.
    if (!self || answer.outcome == BoundedFetcher::Outcome::cancelled)
        co_return;
    m_pending.remove(key);
    auto image = std::make_unique<QImage>();
    if (!answer.ok() || !image->loadFromData(answer.body)) {
        // Not asked again until the zoom changes, so a broken tile server is not hammered.
        m_failed.insert(key);
        co_return;
    }
    // The cache takes ownership of the image and may drop older ones to stay within its limit.
    m_tiles.insert(key, image.release());
    update();
}

void TileMapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    requestVisibleTiles();
}

// Draws the tile itself or, failing that, the matching part of the nearest coarser tile held in
// memory. Returns false when neither exists, which leaves the grid visible.
bool TileMapView::drawTile(QPainter& painter, const QRectF& target, int zoom, int x, int y) const
{
    if (const QImage* image = m_tiles.object(tileKey(zoom, x, y))) {
        painter.drawImage(target, *image);
        return true;
    }
    for (int up = 1; up <= kParentLevels && zoom - up >= 0; ++up) {
        const QImage* parent = m_tiles.object(tileKey(zoom - up, x >> up, y >> up));
        if (!parent)
            continue;
        // For x = 13 two levels up, the parent is 13 >> 2 = 3, which starts at column 12. With a
        // 256 px image each part is 64 px wide, so the source begins at (13 - 12) * 64 = 64.
        const double part = double(parent->width()) / (1 << up);
        const QRectF source((x - ((x >> up) << up)) * part, (y - ((y >> up) << up)) * part, part, part);
        painter.drawImage(target, *parent, source);
        return true;
    }
    return false;
}

void TileMapView::drawPlaceholderGrid(QPainter& painter) const
{
    painter.fillRect(rect(), m_background);
    QColor line = m_background.lightnessF() > 0.5 ? m_background.darker(112) : m_background.lighter(130);
    painter.setPen(QPen(line, 1));
    const QPointF topLeft = origin();
    // Ties the grid to the world so that it moves with the map: a left edge at 100 puts the first
    // line at 2 * 64 - 100 = 28.
    const double startX = std::ceil(topLeft.x() / kGridStep) * kGridStep - topLeft.x();
    const double startY = std::ceil(topLeft.y() / kGridStep) * kGridStep - topLeft.y();
    for (double x = startX; x < width(); x += kGridStep)
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    for (double y = startY; y < height(); y += kGridStep)
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

void TileMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_cornerRadius > 0) {
        // Outside the rounded corners shows what lies behind the map.
        painter.fillRect(rect(), palette().window());
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        painter.setClipPath(clip);
    }
    drawPlaceholderGrid(painter);
    // Parts of coarser tiles are enlarged and the camera may lie between pixels, so images are
    // smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QPointF topLeft = origin();
    const int count = WebMercator::tileCount(m_zoom);
    const int size = WebMercator::tileSize;
    // The same range as in requestVisibleTiles. The two must agree, or tiles would be drawn that
    // were never asked for, or the reverse.
    const int firstX = int(std::floor(topLeft.x() / size));
    const int lastX = int(std::floor((topLeft.x() + width()) / size));
    const int firstY = std::max(0, int(std::floor(topLeft.y() / size)));
    const int lastY = std::min(count - 1, int(std::floor((topLeft.y() + height()) / size)));
    for (int ty = firstY; ty <= lastY; ++ty) {
        for (int tx = firstX; tx <= lastX; ++tx) {
            // Uses the unwrapped column for the position and the wrapped one for the image, so the
            // world repeats sideways.
            const QRectF target(tx * size - topLeft.x(), ty * size - topLeft.y(), size, size);
            drawTile(painter, target, m_zoom, WebMercator::wrapTileX(tx, m_zoom), ty);
        }
    }
}

void TileMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    m_pressPos = m_lastPos = event->position().toPoint();
    event->accept();
}

void TileMapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    const QPoint position = event->position().toPoint();
    // Small movements below the platform's drag distance still count as a tap. m_lastPos is not
    // updated until the limit is passed, so the first drag step includes the distance held back.
    if (!m_dragging && (position - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!m_dragging) {
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    const QPoint delta = position - m_lastPos;
    m_lastPos = position;
    if (delta.isNull())
        return;
    // Subtracted because the map follows the hand: dragging 10 px right moves the centre 10 px
    // left.
    setCenterWorld(m_centerWorld - QPointF(delta));
    Q_EMIT cameraChanged(true);
}

void TileMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    // A release after a drag ends there; only a press that did not become a drag reports a tap.
    if (m_dragging) {
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    Q_EMIT tapped(WebMercator::fromWorld(origin() + event->position(), m_zoom));
}

void TileMapView::wheelEvent(QWheelEvent* event)
{
    // One zoom level per notch; touchpads send smaller steps that add up to a notch.
    m_wheelRemainder += event->angleDelta().y();
    // With 120 units per notch, three events of 50 give one step and leave 30. Division truncates
    // towards zero, so scrolling the other way adds up in the same manner.
    const int steps = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        zoomAround(event->position(), m_zoom + steps);
    event->accept();
}

} // namespace velmora
