/*
 * Paints one menu item and reports a tap or key press on it. set() works out the texts, the badge
 * and whether the item can be sold, and paintEvent() only draws what was stored. The picture is a
 * child widget instead: set() replaces it when its key changes, and placePhoto() keeps it above
 * the text. Mouse and keyboard both check the stored sellable state, which starts false, so a tile
 * emits nothing before its first set().
 */
#include "velmora_restaurant/counter/ui/pos_item_tile.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/pos_page_rules.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr int kPosItemTileRadius = 12;
constexpr int kPad = 8;
constexpr int kNameHeight = 22;
constexpr int kPriceHeight = 20;
constexpr qreal kFaded = 0.45;

// The box of an item without a picture: soft yellow with a restaurant icon in navy.
class TileFallback : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VmColors& colors = vm(this);
        QPainter painter(this);
        painter.fillRect(rect(), colors.brandSoft);
        // A 32 by 32 box in the middle: in a widget 170 wide and 110 high it starts at (69, 39).
        const QRectF box(width() / 2.0 - 16, height() / 2.0 - 16, 32, 32);
        Icons::paint(painter, IconName::cloche, box, colors.navy);
    }
};

} // namespace

PosItemTile::PosItemTile(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    // Tab reaches the tile, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // This is the class constant, which hides QWidget::height() inside the tile.
    setFixedHeight(height);
}

void PosItemTile::set(const MenuItem& item, const QString& language, const QList<ItemType>& itemTypes)
{
    // A search shows the same items again and again: nothing to work out for them.
    if (language == m_language && item == m_item && m_typesSeen == itemTypes.size())
        return;
    m_typesSeen = itemTypes.size();
    const PosStrings strings(language);
    const bool sellable = isSellable(item);
    QString priceText;
    // soldOut is asked only once the item is known not to be sellable; every other reason shares
    // one text.
    if (sellable)
        priceText = money(language, tilePriceMinor(item));
    else if (item.soldOut)
        priceText = strings(u"sold_out");
    else
        priceText = strings(u"unavailable_now");
    // Kept left to right like an amount: "-10%", never "10%-" beside an Arabic price.
    const QString badge =
        item.discountPercentNow > 0 ? ltrIsolate(QStringLiteral("-%1%").arg(item.discountPercentNow)) : QString();
    // What the photo is made of: the first image and the type's picture (ItemTypePhoto::forItem).
    const QString photoKey =
        item.images.value(0) + u'\n' + (item.itemType ? itemTypeIconKey(item.itemType, itemTypes) : QString());
    const QString name = item.nameIn(language);
    setObjectName(QStringLiteral("pos-tile-") + item.id);
    m_item = item;
    m_language = language;
    m_name = name;
    m_priceText = priceText;
    m_badge = badge;
    m_sellable = sellable;
    setEnabled(sellable);
    setCursor(sellable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The price is part of the accessible name even while the tile shows a reason in its place.
    setAccessibleName(name + QLatin1Char(' ') + money(language, tilePriceMinor(item)));
    // The key always contains a line break, so it differs from the initial "-" and the first call
    // builds a picture even for an item with no image and no type.
    if (photoKey != m_photoKey) {
        m_photoKey = photoKey;
        delete m_photo;
        m_photo = ItemTypePhoto::forItem(item, itemTypes, new TileFallback, this);
        // Presses on the picture fall through to the tile, which handles the tap.
        m_photo->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A change of picture brings no resize of the tile, so the new one is placed here; a child
        // added to a visible parent also stays hidden until shown.
        placePhoto();
        m_photo->show();
    }
    if (m_photo) {
        if (sellable) {
            // Qt deletes the previous effect when it is replaced by null.
            m_photo->setGraphicsEffect(nullptr);
        } else if (!m_photo->graphicsEffect()) {
            // Made only when none is set, so repeated calls keep one effect. It covers the picture
            // alone; paintEvent() fades the text.
            auto* fade = new QGraphicsOpacityEffect(m_photo);
            fade->setOpacity(kFaded);
            m_photo->setGraphicsEffect(fade);
        }
    }
    update();
}

void PosItemTile::placePhoto()
{
    // There is no picture yet if a resize comes before the first set(). The height is 168 - 22 -
    // 20 - 16 = 110.
    if (m_photo)
        m_photo->setGeometry(0, 0, width(), height - kNameHeight - kPriceHeight - kPad * 2);
}

void PosItemTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePhoto();
}

void PosItemTile::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the one-pixel outline sharp and inside the tile.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPosItemTileRadius, kPosItemTileRadius);
    painter.fillPath(shape, colors.surface);
    painter.setPen(hasFocus() ? colors.focus : colors.outlineVariant);
    painter.drawPath(shape);
    // Set after the background and outline, so those keep their full strength.
    if (!m_sellable)
        painter.setOpacity(kFaded);
    // The painter follows the tile's direction: a leading alignment lands on the right in Arabic.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment start = Qt::AlignLeft | Qt::AlignVCenter;
    // This gives 118, 8 below the picture; the name ends at 140 and the price at 160, leaving 8
    // free underneath.
    const int textTop = height - kNameHeight - kPriceHeight - kPad;
    const int textWidth = width() - 2 * kPad;
    QFont nameFont = WidgetStyle::font(m_language, VmTextRole::titleSmall, 700);
    painter.setFont(nameFont);
    painter.setPen(colors.text);
    const QRect nameBox(kPad, textTop, textWidth, kNameHeight);
    painter.drawText(nameBox, start, QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, nameBox.width()));
    QFont priceFont = WidgetStyle::font(m_language, VmTextRole::bodySmall);
    const QFontMetrics priceMetrics(priceFont);
    QFont badgeFont = WidgetStyle::font(m_language, VmTextRole::bodySmall, 700);
    // The badge gets its width first and the price is shortened to what remains. On a tile 170
    // wide the text has 154; a badge of 30 + 6 leaves 118 for the price.
    const int badgeWidth = m_badge.isEmpty() ? 0 : QFontMetrics(badgeFont).horizontalAdvance(m_badge) + 6;
    const int priceWidth = textWidth - badgeWidth;
    const QRect priceBox(rtl ? kPad + badgeWidth : kPad, textTop + kNameHeight, priceWidth, kPriceHeight);
    painter.setFont(priceFont);
    painter.setPen(m_sellable ? colors.textMuted : colors.error);
    const QString price = priceMetrics.elidedText(m_priceText, Qt::ElideRight, priceWidth);
    painter.drawText(priceBox, start, price);
    if (!m_badge.isEmpty()) {
        // Right after the price, on its reading side.
        const int advance = priceMetrics.horizontalAdvance(price) + 6;
        // With that badge and a price 60 wide, the advance is 66: the badge starts at 74 left to
        // right, and at 170 - 8 - 66 - 36 = 60 right to left.
        const int left = rtl ? width() - kPad - advance - badgeWidth : kPad + advance;
        painter.setFont(badgeFont);
        painter.setPen(colors.accentText);
        painter.drawText(QRect(left, priceBox.top(), badgeWidth, kPriceHeight), start, m_badge);
    }
}

void PosItemTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Judged on release, so a press dragged off the tile before letting go emits nothing.
    if (m_sellable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(m_item);
}

void PosItemTile::keyPressEvent(QKeyEvent* event)
{
    if (m_sellable && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        emit tapped(m_item);
        return;
    }
    // Other keys go to QWidget, which ignores them so that a parent can take them.
    QWidget::keyPressEvent(event);
}

} // namespace velmora
