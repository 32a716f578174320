#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace velmora {

// The line icons of the printing screens, drawn with the painter in the colour of the text they
// stand by. Each fills a square `box` the way a 24-pixel icon fills its 24 pixels.
class PrintIcons
{
public:
    enum class Kind { printer, refresh, receipt };

    PrintIcons() = delete;

    static void paint(QPainter& painter, Kind kind, const QRectF& box, const QColor& color);
    // The icon at `size` pixels (sharp on high-density screens too).
    static QIcon icon(Kind kind, const QColor& color, int size = 20);
    static QIcon printer(const QColor& color) { return icon(Kind::printer, color, 24); }
};

} // namespace velmora
