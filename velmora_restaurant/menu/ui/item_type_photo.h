#pragma once

#include "velmora_foundation/ui/page_rest.h"
#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace velmora {

// The platform's stock picture of an item type, fetched without credentials from the API base's
// "/item-type-images/{key}.webp" through the shared image loader. The fallback stands while the
// picture loads, and for good when it cannot be had; a picture decoded before shows at once. The
// picture covers the widget's whole box. On a page that rests it keeps only what it painted, and
// reads the picture again when its size changes. Test key: "type-photo-" and the icon key.
class ItemTypePhoto : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ItemTypePhoto)

public:
    // Takes ownership of `fallback`.
    ItemTypePhoto(const QString& iconKey, QWidget* fallback, QWidget* parent = nullptr);

    // What every screen shows for a menu item: its first photo; else, and while that photo cannot be
    // had, the picture of its type (`types`: the catalogue, maybe empty); else `fallback`, of which it
    // takes ownership. The shown widget is made in `parent`.
    static QWidget* forItem(const MenuItem& item, const QList<ItemType>& types, QWidget* fallback,
                            QWidget* parent = nullptr);

    // The API base the pictures are read below, taken from the configuration at first use.
    static QString apiBase();
    // Replaces the base (tests point it at their own server).
    static void setApiBase(const QString& base);

    const QString& iconKey() const { return m_iconKey; }
    QString address() const;
    // The picture is on screen: at its full size, or as painted while the page rests.
    bool loaded() const { return !m_image.isNull() || !m_rested.isNull(); }
    // The picture shown once loaded; null while its page rests.
    const QImage& image() const { return m_image; }
    QWidget* fallback() const { return m_fallback; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load(QString address);
    // The picture covering the box, at the box's size.
    QPixmap covered() const;

    QString m_iconKey;
    QPointer<QWidget> m_fallback;
    QImage m_image;
    // What was painted when the page rested.
    RestedPicture m_rested;
};

} // namespace velmora
