#include "velmora_restaurant/stock/ui/key_value_row.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>

namespace velmora {

KeyValueRow::KeyValueRow(const QString& label, const QString& value, QString language, std::optional<QColor> color,
                         bool bold, QWidget* parent)
    : QWidget(parent)
{
    const VmColors& colors = vm(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    m_label = WidgetStyle::bidiText(this, label, colors.text, language, VmTextRole::bodyMedium);
    row->addWidget(m_label, 1);
    m_value = WidgetStyle::bidiText(this, value, color.value_or(colors.text), language, VmTextRole::bodyMedium);
    WidgetStyle::setRole(m_value, language, VmTextRole::bodyMedium, bold ? 800 : 600);
    m_value->setAlignment(Qt::AlignTrailing);
    row->addWidget(m_value);
}

} // namespace velmora
