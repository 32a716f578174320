/*
 * Puts a cart panel into a bottom sheet, passes the panel's requests on as the sheet's own
 * signals, and hands the panel to the given callback once at construction and again on every
 * controller change.
 */
#include "velmora_restaurant/counter/ui/pos_cart_sheet.h"

#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_cart_panel.h"

#include <QVBoxLayout>

namespace velmora {

PosCartSheet::PosCartSheet(PosController& controller, QString language, std::function<void(PosCartPanel&)> rebuildPanel,
                           QWidget* parent)
    : BottomSheet(parent, language, QStringLiteral("pos-cart"), 0.9), m_rebuildPanel(std::move(rebuildPanel))
{
    m_panel = new PosCartPanel(controller, this);
    body()->addWidget(m_panel, 1);
    connect(m_panel, &PosCartPanel::sendRequested, this, [this](bool thenPay) {
        close();
        emit sendRequested(thenPay);
    });
    connect(m_panel, &PosCartPanel::holdRequested, this, [this] {
        close();
        emit holdRequested();
    });
    connect(m_panel, &PosCartPanel::discountRequested, this, &PosCartSheet::discountRequested);
    connect(&controller, &PosController::changed, this, &PosCartSheet::rebuild);
    // The first fill: the connection above only reacts to later changes.
    rebuild();
}

void PosCartSheet::rebuild()
{
    // Calling an empty std::function would throw, so without a callback the panel is left alone.
    if (m_rebuildPanel)
        m_rebuildPanel(*m_panel);
}

} // namespace velmora
