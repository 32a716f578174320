/*
 * Holds a typed text and its unit mode, announces only real changes of either, and parses the
 * quantity afresh on each call, so no stored number can fall behind the text.
 */
#include "velmora_restaurant/stock/ui/qty_controller.h"

#include "velmora_restaurant/stock/domain/stock_quantity.h"

namespace velmora {

QtyController::QtyController(QString text, QObject* parent) : QObject(parent), m_text(std::move(text)) {}

void QtyController::setText(const QString& text)
{
    // Stops the echo when a listener writes the same text back in answer to changed().
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

void QtyController::setBig(bool big)
{
    if (big == m_big)
        return;
    m_big = big;
    emit changed();
}

std::optional<qint64> QtyController::quantity() const
{
    return parseQty(m_text, m_big);
}

} // namespace velmora
