#pragma once

#include "velmora_foundation/core/images/qr_matrix.h"

#include <QColor>

#include <memory>

class QPainter;

namespace velmora {

// Draws a QR matrix into a square with a quiet zone of one module on each side: the whole square in
// the light colour, then every dark module as a rectangle half a logical pixel larger than a module,
// so neighbouring modules overlap and no seams show between them.
class QrPainter
{
public:
    // The light margin around the code, in modules: the four a reader needs, on screen and in a
    // saved picture alike.
    static constexpr int quietModules = 4;

    QrPainter(std::shared_ptr<const QrMatrix> matrix, QColor dark, QColor light);

    // Paints into the square (0, 0, width, width) of the painter's logical coordinates.
    void paint(QPainter& painter, qreal width) const;

private:
    std::shared_ptr<const QrMatrix> m_matrix;
    QColor m_dark;
    QColor m_light;
};

} // namespace velmora
