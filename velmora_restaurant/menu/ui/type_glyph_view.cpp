/*
 * Paints one glyph in a fixed colour and lets mouse events through to the widget behind it.
 */
#include "velmora_restaurant/menu/ui/type_glyph_view.h"

#include "velmora_foundation/ui/icons/icons.h"

#include <QPainter>

namespace velmora {

TypeGlyphView::TypeGlyphView(TypeGlyph glyph, QColor color, QWidget* parent)
    : QWidget(parent), m_glyph(std::move(glyph)), m_color(color)
{
    setObjectName(QStringLiteral("type-glyph"));
    // Read from the member: the parameter has already been moved from.
    setProperty("glyph", m_glyph.name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TypeGlyphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A 48 by 40 widget gives side 20 and a box at (14, 10).
    const qreal side = qMin(width(), height()) / 2.0;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    Icons::paintGlyph(painter, m_glyph.name, m_glyph.filled, box, m_color);
}

} // namespace velmora
