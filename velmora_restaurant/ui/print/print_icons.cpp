#include "velmora_restaurant/ui/print/print_icons.h"

#include <QPainter>
#include <QPixmap>

namespace velmora {

QIcon PrintIcons::printer(const QColor& color)
{
    QPixmap pixmap{48, 48};
    pixmap.fill(Qt::transparent);
    QPainter painter{&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen{color, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.setBrush(Qt::NoBrush);
    // Paper going in at the top, the body, and the printed sheet coming out.
    painter.drawRect(QRectF{14, 6, 20, 12});
    painter.drawRoundedRect(QRectF{6, 18, 36, 16}, 4, 4);
    painter.setBrush(color);
    painter.drawRect(QRectF{14, 28, 20, 14});
    painter.setBrush(Qt::NoBrush);
    painter.drawPoint(QPointF{35, 24});
    return QIcon{pixmap};
}

} // namespace velmora
