#include "velmora_restaurant/menu/ui/item_type_photo.h"

#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"

#include <QPainter>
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
    if (m_fallback)
        m_fallback->hide();
    update();
}

void ItemTypePhoto::resizeEvent(QResizeEvent*)
{
    if (m_fallback)
        m_fallback->setGeometry(rect());
}

void ItemTypePhoto::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Cover the box, cropping the longer side.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawImage(target, m_image);
}

} // namespace velmora
