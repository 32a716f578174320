#include "velmora_foundation/ui/page_rest.h"

#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/platform/freed_memory.h"

#include <QCoreApplication>
#include <QPixmapCache>
#include <QPointer>
#include <QWidget>

namespace velmora {

QEvent::Type PageRest::type()
{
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
    ImageLoader::shared()->dropDecoded();
    QPixmapCache::clear();
    // How much went is not counted: a page that rests has held pictures and tiles worth giving back.
    FreedMemory::giveBackSoon(FreedMemory::worthBytes);
}

} // namespace velmora
