#include "velmora_restaurant/tables/ui/tables_sheet.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_restaurant/tables/ui/qr_panel.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>

namespace velmora {

namespace {
// Under the panel, above the sheet's own margin.
constexpr int kBottomPadding = 8;
} // namespace

TablesSheet::TablesSheet(TablesController& controller, LocaleController& locale, QString restaurantName,
                         QWidget* parent)
    : BottomSheet(parent, locale.locale(), QStringLiteral("tables"), std::nullopt, QWIDGETSIZE_MAX)
{
    auto* scroll = fittedScroll(this);
    auto* content = new QWidget;
    auto* padded = new QVBoxLayout(content);
    padded->setContentsMargins(0, 0, 0, kBottomPadding);
    m_panel = new QrPanel(controller, locale, std::move(restaurantName), content);
    padded->addWidget(m_panel);
    padded->addStretch(1);
    scroll->setWidget(content);
    body()->addWidget(scroll, 1);
}

QSize TablesSheet::sizeHint() const
{
    // The scroll area asks for little of its own; the frame around it is the handle and margins.
    const int frame = BottomSheet::sizeHint().height() - body()->sizeHint().height();
    return {BottomSheet::sizeHint().width(), frame + m_panel->sizeHint().height() + kBottomPadding};
}

} // namespace velmora
