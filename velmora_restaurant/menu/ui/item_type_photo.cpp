#include "velmora_restaurant/menu/ui/item_type_photo.h"

#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/net_image.h"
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
    if (!self)
        co_return;
    // Read again after a rest and not had: the fallback stands, as when it could not be had at first.
    m_image = image;
    m_rested.clear();
    if (m_fallback)
        m_fallback->setVisible(image.isNull());
    update();
}

bool ItemTypePhoto::event(QEvent* event)
{
    if (event->type() == PageRest::type() && !m_image.isNull() && !size().isEmpty()) {
        // What is painted stays, at the tile's size; the picture itself is read again should the
        // size change.
        m_rested.rest(covered(), QUrl(address()));
        m_image = QImage();
    }
    return QWidget::event(event);
}

void ItemTypePhoto::resizeEvent(QResizeEvent*)
{
    if (m_fallback)
        m_fallback->setGeometry(rect());
    if (m_image.isNull() && m_rested.needsReload(size()))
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
        covered = RestedPicture::paintedAt(this, [this](QPainter& painter) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // Cover the box, cropping the longer side.
            const QSizeF scaled = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
            painter.drawImage(target, m_image);
        });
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
    } else {
        // Resting, or its picture on its way back after a resize.
        m_rested.paint(painter, rect());
    }
}

} // namespace velmora
