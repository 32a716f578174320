#include "velmora_restaurant/tables/ui/tables_sheet.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/tables/ui/qr_panel.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {
constexpr int kHandleWidth = 40;
constexpr int kHandleHeight = 4;
} // namespace

TablesSheet::TablesSheet(TablesController& controller, LocaleController& locale, QString restaurantName,
                         QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QString::fromLatin1(testKey));
    setLayoutDirection(locale.l10n().layoutDirection());
    const VmColors& colors = vm(parent ? parent : this);
    setStyleSheet(QStringLiteral("#tables-sheet { background: %1; border-top-left-radius: 16px; "
                                 "border-top-right-radius: 16px; }")
                      .arg(colors.surface.name()));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(10);
    auto* handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("tables-sheet-handle"));
    handle->setFixedSize(kHandleWidth, kHandleHeight);
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setStyleSheet(
        QStringLiteral("#tables-sheet-handle { background: %1; border-radius: 2px; }").arg(colors.outline.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* padded = new QVBoxLayout(body);
    padded->setContentsMargins(16, 0, 16, 24);
    m_panel = new QrPanel(controller, locale, std::move(restaurantName), body);
    padded->addWidget(m_panel);
    padded->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void TablesSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    place();
}

void TablesSheet::place()
{
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window)
        return;
    const QRect area = window->geometry();
    const int wanted = m_panel->sizeHint().height() + 10 + kHandleHeight + 10 + 24;
    const int height = qMin(wanted, area.height() * 9 / 10);
    setGeometry(area.x(), area.y() + area.height() - height, area.width(), height);
}

} // namespace velmora
