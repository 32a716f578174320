/*
 * Paints a scroll bar from a picture held in QPixmapCache, under a key that spells out what the
 * drawing depends on. paintEvent looks the key up, has the style draw the picture on a miss, and
 * copies it to the screen. changeEvent raises m_looks, which is part of the key, so pictures from
 * before a style or palette change are no longer found.
 */
#include "velmora_restaurant/counter/ui/pos_scroll_bar.h"

#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionSlider>

#include <atomic>

namespace velmora {

namespace {

quint64 nextSerial()
{
    // The first bar gets 1 and numbers are not handed out again, so a new bar cannot find the
    // pictures of a destroyed one, as it could if its address were the key.
    static std::atomic<quint64> serial{0};
    return ++serial;
}

} // namespace

PosScrollBar::PosScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), m_serial(nextSerial())
{
}

QString PosScrollBar::pictureKey(const QStyleOptionSlider& option) const
{
    return QStringLiteral("velmora-scroll-bar|%1|%2|%3x%4|%5|%6|%7|%8-%9|%10|%11|%12|%13|%14|%15")
        .arg(m_serial)
        .arg(m_looks)
        .arg(option.rect.width())
        .arg(option.rect.height())
        .arg(devicePixelRatioF())
        .arg(int(option.state))
        .arg(int(option.direction))
        .arg(option.minimum)
        .arg(option.maximum)
        .arg(option.sliderPosition)
        .arg(option.sliderValue)
        .arg(option.pageStep)
        .arg(option.singleStep)
        .arg(option.upsideDown)
        .arg(option.palette.cacheKey());
}

void PosScrollBar::paintEvent(QPaintEvent* event)
{
    if (maximum() <= minimum())
        return;
    // Under the pointer the style shows which part it is on and which is pressed, which only Qt's
    // own painting knows.
    if (underMouse() || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const QString key = pictureKey(option);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const qreal ratio = devicePixelRatioF();
        // Sized in device pixels: a bar of 12 by 300 at ratio 1.5 needs 18 by 450. Setting the
        // ratio on the picture lets the style go on drawing in logical coordinates.
        picture = QPixmap((QSizeF(size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        painter.end();
        // The cache may drop the picture at any time; this paint still holds its own, and a later
        // miss draws it again.
        QPixmapCache::insert(key, picture);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

void PosScrollBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        ++m_looks;
    QScrollBar::changeEvent(event);
}

} // namespace velmora
