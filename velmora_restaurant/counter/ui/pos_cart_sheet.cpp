#include "velmora_restaurant/counter/ui/pos_cart_sheet.h"

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_cart_panel.h"

#include <QFrame>
#include <QVBoxLayout>

namespace velmora {

PosCartSheet::PosCartSheet(PosController& controller, QString language, std::function<void(PosCartPanel&)> rebuildPanel,
                           QWidget* parent)
    : QDialog(parent), m_rebuildPanel(std::move(rebuildPanel))
{
    setObjectName(QStringLiteral("pos-cart-sheet"));
    setProperty("vmKind", QStringLiteral("bottomSheet"));
    setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    auto* handle = new QFrame(this);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 2px;").arg(vm(this).outline.name(QColor::HexArgb)));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    m_panel = new PosCartPanel(controller, this);
    column->addWidget(m_panel, 1);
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
    // First 90 % of the window's height, at most 95 %.
    if (parent) {
        const QWidget* window = parent->window();
        resize(qMin(window->width(), 560), window->height() * 9 / 10);
        setMaximumHeight(window->height() * 95 / 100);
    }
    rebuild();
}

void PosCartSheet::rebuild()
{
    if (m_rebuildPanel)
        m_rebuildPanel(*m_panel);
}

} // namespace velmora
