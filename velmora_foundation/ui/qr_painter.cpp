/*
 * Paints a QR matrix scaled to the given width, leaving just the light square when the matrix is
 * null or empty.
 */
#include "velmora_foundation/ui/qr_painter.h"

#include <QPainter>

namespace velmora {

QrPainter::QrPainter(std::shared_ptr<const QrMatrix> matrix, QColor dark, QColor light)
    : m_matrix{std::move(matrix)}, m_dark{dark}, m_light{light}
{
}

void QrPainter::paint(QPainter& painter, qreal width) const
{
    // Paired with restore(), so the caller's pen, brush and render hints come back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(0, 0, width, width), m_light);
    if (m_matrix && !m_matrix->isEmpty()) {
        const qsizetype count = m_matrix->size();
        // The quiet zone counts on both sides: a code of 21 modules at width 180 gives 180 / 29,
        // about 6.2 pixels a module.
        const qreal module = width / qreal(count + 2 * quietModules);
        painter.setBrush(m_dark);
        for (qsizetype i = 0; i < count; ++i) {
            const QList<bool>& row = m_matrix->at(i);
            for (qsizetype j = 0; j < row.size(); ++j) {
                if (row.at(j))
                    painter.drawRect(QRectF((j + quietModules) * module, (i + quietModules) * module, module + 0.5,
                                            module + 0.5));
            }
        }
    }
    painter.restore();
}

} // namespace velmora
