#pragma once

#include "velmora_restaurant/menu/domain/item_type_icon.h"

#include <QColor>
#include <QWidget>

namespace velmora {

// The glyph of an item type, centred at half the box's shorter side, from the Material Icons font
// (the cloche without it). The glyph's name is kept as the "glyph" property.
class TypeGlyphView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TypeGlyphView)

public:
    TypeGlyphView(TypeGlyph glyph, QColor color, QWidget* parent = nullptr);

    const TypeGlyph& glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TypeGlyph m_glyph;
    QColor m_color;
};

} // namespace velmora
