/*
 * Lets the widgets of a page drop picture memory while keeping their look. PageRest::tell() sends
 * a registered event to the page and its descendants, then asks for freed memory to be given back.
 * RestedPicture serves views that answer it: paintedAt() makes the drawing, rest() keeps it,
 * paint() shows it, needsReload() says when to read the picture again and clear() ends the rest.
 */
#include "velmora_foundation/ui/page_rest.h"

#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/platform/freed_memory.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace velmora {

QEvent::Type PageRest::type()
{
    // Static because each registerEventType() call hands out a new number, while senders and
    // receivers must compare the same one.
    static const auto registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

void PageRest::tell(QWidget* page)
{
    QList<QPointer<QWidget>> parts{page};
    for (QWidget* part : page->findChildren<QWidget*>())
        parts.append(part);
    for (const QPointer<QWidget>& part : std::as_const(parts)) {
        // A part may let go of others (tiles kept hidden).
        if (!part)
            continue;
        QEvent rest(type());
        QCoreApplication::sendEvent(part, &rest);
    }
    // How much went is not counted: a page that rests has held pictures and tiles worth giving back.
    FreedMemory::giveBackSoon(FreedMemory::worthBytes);
}

QPixmap RestedPicture::paintedAt(const QWidget* view, const std::function<void(QPainter&)>& paint)
{
    const qreal ratio = view->devicePixelRatioF();
    // A 200 by 100 view at ratio 1.5 gets 300 by 150 pixels; deviceIndependentSize() then gives
    // back 200 by 100, which needsReload() compares.
    QPixmap painted((QSizeF(view->size()) * ratio).toSize());
    painted.setDevicePixelRatio(ratio);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    paint(painter);
    return painted;
}

void RestedPicture::rest(QPixmap painted, const QUrl& address)
{
    m_painted = std::move(painted);
    m_reloading = false;
    ImageLoader::shared()->forget(address);
}

bool RestedPicture::needsReload(QSize size)
{
    if (m_painted.isNull() || m_reloading || m_painted.deviceIndependentSize() == QSizeF(size))
        return false;
    m_reloading = true;
    return true;
}

void RestedPicture::paint(QPainter& painter, const QRect& target) const
{
    if (m_painted.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_painted);
}

void RestedPicture::clear()
{
    m_painted = QPixmap();
    m_reloading = false;
}

} // namespace velmora
