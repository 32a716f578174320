/*
 * Stacks a label, a number input with its unit and a help line; the constructor sets only the
 * input's text, and setTexts() supplies the wording and the muted colour.
 */
#include "velmora_restaurant/shop/ui/auto_accept_field.h"

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

AutoAcceptField::AutoAcceptField(const QString& key, const QString& text, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = new QLabel;
    m_label->setWordWrap(true);
    column->addWidget(m_label);
    auto* row = new QHBoxLayout;
    m_edit = new QLineEdit(text);
    m_edit->setObjectName(key);
    // Keeps the figures left to right and at the left edge even when the interface runs from right
    // to left.
    m_edit->setLayoutDirection(Qt::LeftToRight);
    m_edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only a hint for on-screen keyboards: other characters can still be entered, so callers of
    // text() must check what they get.
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(m_edit, 1);
    m_unit = new QLabel;
    row->addWidget(m_unit);
    column->addLayout(row);
    m_help = new QLabel;
    m_help->setWordWrap(true);
    column->addWidget(m_help);
}

QString AutoAcceptField::text() const
{
    return m_edit->text();
}

// Must be called again after a language or theme change, since the colour and the height limit are
// computed here. A line spacing of 16 limits the help to 34 pixels.
void AutoAcceptField::setTexts(const QString& label, const QString& help, const QString& unit)
{
    const VmColors& colors = vm(this);
    m_label->setText(label);
    m_unit->setText(unit);
    m_unit->setVisible(!unit.isEmpty());
    m_help->setText(help);
    m_help->setVisible(!help.isEmpty());
    QPalette muted = m_help->palette();
    muted.setColor(QPalette::WindowText, colors.textMuted);
    m_help->setPalette(muted);
    // At most two lines of help.
    m_help->setMaximumHeight(m_help->fontMetrics().lineSpacing() * 2 + 2);
}

} // namespace velmora
