/*
 * Draws glyphs of the icon font for the stock screens, either once into a pixmap for a button's
 * icon or through a returned painter that is called later with a box and a colour.
 */
#include "velmora_restaurant/stock/ui/stock_icons.h"

#include "velmora_foundation/ui/icons/icons.h"

#include <QPainter>
#include <QPixmap>

namespace velmora {

QIcon stockGlyphIcon(QStringView glyph, const QColor& color)
{
    constexpr int side = 48;
    QPixmap picture(side, side);
    // A new pixmap's pixels are undefined until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Icons::paintGlyph(painter, glyph, true, QRectF(0, 0, side, side), color);
    painter.end();
    return QIcon(picture);
}

ChoiceChips::IconPainter kindIcon(StockKind kind)
{
    if (kind == StockKind::consumable) {
        return [](QPainter& painter, const QRectF& box, const QColor& color) {
            Icons::paint(painter, IconName::receipt, box, color);
        };
    }
    QStringView glyph = u"grain";
    if (kind == StockKind::resold)
        glyph = u"local_drink";
    else if (kind == StockKind::prepared)
        glyph = u"dinner_dining";
    // The captured view stays valid after the return because it points at a string literal.
    return [glyph](QPainter& painter, const QRectF& box, const QColor& color) {
        Icons::paintGlyph(painter, glyph, true, box, color);
    };
}

} // namespace velmora
