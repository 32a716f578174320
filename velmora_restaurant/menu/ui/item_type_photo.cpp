#include "velmora_restaurant/menu/ui/item_type_photo.h"

#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/net_image.h"
#include "velmora_foundation/ui/page_rest.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"

#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QUrl>

namespace velmora {

ItemTypePhoto::ItemTypePhoto(const QString& iconKey, QWidget* fallback, QWidget* parent)
    : QWidget(parent), m_iconKey(iconKey), m_fallback(fallback)
{
    setObjectName(QStringLiteral("type-photo-") + iconKey);
    if (fallback)
        fallback->setParent(this);
    const QUrl url(address());
    if (const std::optional<QImage> cached = ImageLoader::shared()->cached(url)) {
        m_image = *cached;
        if (m_fallback)
            m_fallback->hide();
    } else {
        launchTask(load(address()), kMenuLogTag, this);
    }
}

QWidget* ItemTypePhoto::forItem(const MenuItem& item, const QList<ItemType>& types, QWidget* fallback, QWidget* parent)
{
    QWidget* shown = fallback;
    if (item.itemType)
        shown = new ItemTypePhoto(itemTypeIconKey(item.itemType, types), shown);
    if (!item.images.isEmpty())
        return new NetImage(item.images.first(), shown, parent);
    shown->setParent(parent);
    return shown;
}

namespace {
std::optional<QString>& configuredBase()
{
    static std::optional<QString> base;
    return base;
}
} // namespace

QString ItemTypePhoto::apiBase()
{
    if (!configuredBase())
        configuredBase() = Env::apiUrl();
    return *configuredBase();
}

void ItemTypePhoto::setApiBase(const QString& base)
{
    configuredBase() = base;
}

QString ItemTypePhoto::address() const
{
    return itemTypeImageUrl(apiBase(), m_iconKey);
}

QCoro::Task<> ItemTypePhoto::load(QString address)
{
    QPointer<ItemTypePhoto> self(this);
    auto loading = ImageLoader::shared()->load(QUrl(address));
    const QImage image = co_await std::move(loading);
    if (!self || image.isNull())
        co_return;
    m_image = image;
    m_rested = QPixmap();
    if (m_fallback)
        m_fallback->hide();
    update();
}

bool ItemTypePhoto::event(QEvent* event)
{
    if (event->type() == PageRest::type() && !m_image.isNull() && !size().isEmpty()) {
        // What is painted stays, at the tile's size; the picture itself is read again should the
        // size change.
        m_rested = covered();
        m_image = QImage();
    }
    return QWidget::event(event);
}

void ItemTypePhoto::resizeEvent(QResizeEvent*)
{
    if (m_fallback)
        m_fallback->setGeometry(rect());
    if (m_image.isNull() && !m_rested.isNull() && m_rested.deviceIndependentSize() != QSizeF(size()))
        launchTask(load(address()), kMenuLogTag, this);
}

QPixmap ItemTypePhoto::covered() const
{
    // The picture is scaled once for each size and then only copied: a grid of tiles of one type
    // repaints often (every key of a search), and scaling it anew each time cost most of the paint.
    const qreal ratio = devicePixelRatioF();
    const QString key =
        QStringLiteral("velmora-type-photo|%1|%2x%3|%4").arg(m_image.cacheKey()).arg(width()).arg(height()).arg(ratio);
    QPixmap covered;
    if (!QPixmapCache::find(key, &covered)) {
        covered = QPixmap((QSizeF(size()) * ratio).toSize());
        covered.setDevicePixelRatio(ratio);
        covered.fill(Qt::transparent);
        QPainter painter(&covered);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Cover the box, cropping the longer side.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        painter.drawImage(target, m_image);
        painter.end();
        QPixmapCache::insert(key, covered);
    }
    return covered;
}

void ItemTypePhoto::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    if (!m_image.isNull()) {
        painter.drawPixmap(0, 0, covered());
    } else if (!m_rested.isNull()) {
        // Resting, or its picture on its way back after a resize.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_rested);
    }
}

} // namespace velmora
