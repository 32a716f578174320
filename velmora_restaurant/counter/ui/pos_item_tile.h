#pragma once

#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace velmora {

// One item of the counter's menu: its photo (or its type's picture, or a soft-yellow box with a
// restaurant icon), its name on one line, and its price or why it cannot be sold, with the discount
// of the moment. An item that cannot be sold is drawn faded and takes no taps. The name and price
// are painted, so a grid of a few hundred tiles redraws quickly. Test key: "pos-tile-" + item id.
class PosItemTile : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosItemTile)

public:
    static constexpr int height = 168;
    static constexpr int maxWidth = 170;

    explicit PosItemTile(QWidget* parent = nullptr);

    // Shows `item` in `language`; does nothing when nothing it shows changed.
    void set(const MenuItem& item, const QString& language, const QList<ItemType>& itemTypes);
    const MenuItem& item() const { return m_item; }
    bool sellable() const { return m_sellable; }
    // The second line as shown: the price, "Sold out" or "Not available now".
    const QString& priceText() const { return m_priceText; }
    // "-15%", or empty.
    const QString& badgeText() const { return m_badge; }

Q_SIGNALS:
    void tapped(const velmora::MenuItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placePhoto();

    MenuItem m_item;
    QString m_language;
    // Which picture the tile holds: "image:" and its address, "type:" and its key, or "" for the plain
    // box; "-" before the first.
    QString m_photoKey{QStringLiteral("-")};
    QString m_name;
    QString m_priceText;
    QString m_badge;
    bool m_sellable{false};
    // The size of the item-type catalogue the picture was chosen with.
    qsizetype m_typesSeen{-1};
    QPointer<QWidget> m_photo;
};

} // namespace velmora
