/*
 * Lays out and paints a list line on top of QAbstractButton, so clicks, focus and keyboard
 * activation come from Qt and the look is defined here. The constructor builds one horizontal
 * layout with two columns, which the owner fills through the accessors or addName(). Painting
 * covers the hover or focus tint and the divider; the texts are child widgets drawn on top of it.
 */
#include "velmora_restaurant/stock/ui/ledger_row.h"

#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

LedgerRow::LedgerRow(const QString& key, bool tappable, QWidget* parent) : QAbstractButton(parent), m_tappable(tappable)
{
    setObjectName(key);
    // The texts on the line take their colour from the window's text role, as they would outside a
    // button: inside one they would inherit the button's roles and lose the colour each is given.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (tappable) {
        setCursor(Qt::PointingHandCursor);
        // Qt repaints a widget with this attribute when the mouse enters or leaves, which
        // paintEvent() needs to test underMouse() afresh.
        setAttribute(Qt::WA_Hover);
    } else {
        setFocusPolicy(Qt::NoFocus);
    }
    m_line = new QHBoxLayout(this);
    m_line->setContentsMargins(16, 10, 16, 10);
    m_line->setSpacing(12);
    m_start = new QVBoxLayout;
    m_start->setSpacing(2);
    m_line->addLayout(m_start, 1);
    m_end = new QVBoxLayout;
    m_end->setSpacing(2);
    m_line->addLayout(m_end);
}

void LedgerRow::setDivided(bool divided)
{
    if (divided == m_divided)
        return;
    m_divided = divided;
    update();
}

QLabel* LedgerRow::addName(const QString& text, const QString& language, VmTextRole role)
{
    QLabel* name = plainTextLabel(this);
    name->setText(text);
    alignToStart(name, language);
    WidgetStyle::setTextStyle(name, vm(this).text, language, role, true);
    m_start->addWidget(name);
    return name;
}

void LedgerRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const VmColors& colors = vm(this);
    if (m_tappable && (underMouse() || hasFocus())) {
        QColor tint = colors.text;
        tint.setAlphaF(0.05);
        painter.fillRect(rect(), tint);
    }
    // Painted after the tint, so the hairline keeps its full colour; it covers the row's own top
    // pixel and takes no room in the layout.
    if (m_divided)
        painter.fillRect(QRect(0, 0, width(), 1), colors.outlineVariant);
}

} // namespace velmora
