#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace velmora {

// The texts of a row that paints itself in place of a widget per text: a list of hundreds of rows
// made of labels takes longer to show than the rest of its screen. The row lays its parts out as
// on a left-to-right screen; each text is drawn mirrored on a right-to-left one, as plain text on
// one line.
namespace row_text {

// Which side of its box a text keeps to: the start of the screen's reading order or its end.
enum class Side { start, end };

// The width `text` takes in `font`: rounded up and a little more, as a label asks, since an
// advance with direction marks may fall short of what drawing it takes by a fraction of a pixel.
// 0 for no text.
int advance(const QFont& font, const QString& text);
// The box `text` takes on one line in `font`: its advance() across, the font's height down; empty
// for no text.
QSize lineSize(const QFont& font, const QString& text);

// Draws `text` into `logical` of `row` (a box of the left-to-right layout), at the top of the box
// on the given side, in `font` and `color`; the text reads as a paragraph of `direction` (a
// French name keeps its order on an Arabic screen).
void draw(QPainter& painter, const QWidget& row, const QRect& logical, const QString& text, const QFont& font,
          const QColor& color, Side side, Qt::LayoutDirection direction);

} // namespace row_text

} // namespace velmora
