/*
 * Stacks a pin, a credit line and a locate button over a tile map. No layout is used:
 * placeOverlays computes each position from the widget's size and direction, and runs again when
 * either changes. The map fills the whole stage and the pin stays still while the map moves
 * beneath it. The locate button only emits a signal, and the map's own signals are reached through
 * view().
 */
#include "velmora_map/ui/map_stage.h"

#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_map/ui/tile_map_view.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

namespace velmora {

namespace {

constexpr int kInset = 10;
constexpr int kLocateSize = 44;

} // namespace

MapStage::MapStage(const MapPickerConfig& config, const MapPickerColors& colors, const MapPickerStrings& strings,
                   const QString& tileCacheFolder, QWidget* parent)
    : QWidget(parent), m_view{new TileMapView(config.tileUrlTemplate, config.tileUserAgent, tileCacheFolder, this)},
      m_pin{new QLabel(this)}, m_credit{new QLabel(strings._t(u"credit"), this)}, m_locate{new QToolButton(this)}
{
    m_view->setObjectName(QStringLiteral("map-view"));
    m_view->setBackground(colors.mapBackground);
    m_view->setCornerRadius(cornerRadius);

    m_pin->setObjectName(QStringLiteral("map-pin"));
    m_pin->setPixmap(Icons::pixmap(IconName::mapPin, colors.accent, pinSize, devicePixelRatioF()));
    m_pin->setFixedSize(pinSize, pinSize);
    // Drags and taps that start on the pin must reach the map under it.
    m_pin->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The credit names the map's data; it reads left to right in every language.
    m_credit->setObjectName(QStringLiteral("map-credit"));
    m_credit->setLayoutDirection(Qt::LeftToRight);
    m_credit->setTextFormat(Qt::PlainText);
    QFont small = m_credit->font();
    small.setPixelSize(10);
    WidgetStyle::keepFont(m_credit, small);
    WidgetStyle::keepTextColor(m_credit, colors.muted);
    QColor veil = colors.surface;
    // int(0.85 * 255) is 216, so a little of the map shows through behind the credit.
    veil.setAlpha(int(0.85 * 255));
    WidgetStyle::setFill(m_credit, veil, 6);
    m_credit->setContentsMargins(6, 2, 6, 2);
    m_credit->adjustSize();

    m_locate->setObjectName(QStringLiteral("map-locate"));
    m_locate->setToolTip(strings._t(u"myLocation"));
    m_locate->setAccessibleName(strings._t(u"myLocation"));
    m_locate->setIcon(Icons::icon(IconName::myLocation, colors.accent));
    m_locate->setIconSize(QSize(22, 22));
    m_locate->setFixedSize(kLocateSize, kLocateSize);
    m_locate->setCursor(Qt::PointingHandCursor);
    // A radius of half the 44 px side, 22 px, makes the button a circle.
    m_locate->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }"
                                           "QToolButton:hover { background: %3; }")
                                .arg(colors.surface.name())
                                .arg(kLocateSize / 2)
                                .arg(colors.surface.darker(108).name()));
    connect(m_locate, &QToolButton::clicked, this, &MapStage::locateRequested);

    setMinimumHeight(160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MapStage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

// The credit and the button swap sides with the layout direction. That change need not come with a
// resize, so it is handled separately.
void MapStage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        placeOverlays();
    QWidget::changeEvent(event);
}

// The pin's tip must meet the map's centre. On a 400 by 300 stage the pin's square starts at x =
// 200 - 24 = 176 and y = 150 - 24 - 22 = 104, so the point 46 px down the 48 px square lies on y =
// 150.
void MapStage::placeOverlays()
{
    m_view->setGeometry(rect());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QPoint centre(width() / 2, height() / 2);
    // Centred, then raised: the tip drawn near the bottom of the square lands on the centre.
    m_pin->move(centre.x() - pinSize / 2, centre.y() - pinSize / 2 - pinRaise);
    m_credit->adjustSize();
    // Right to left, the left edge depends on the label's width, which is why adjustSize comes
    // first: 400 - 10 - 120 = 270 for a 120 px credit.
    const int creditX = rtl ? width() - kInset - m_credit->width() : kInset;
    m_credit->move(creditX, height() - kInset - m_credit->height());
    const int locateX = rtl ? kInset : width() - kInset - kLocateSize;
    m_locate->move(locateX, kInset);
    // Keeps the overlays above the map, which covers the same area.
    m_pin->raise();
    m_credit->raise();
    m_locate->raise();
}

} // namespace velmora
