/*
 * Both helpers only read their arguments, and a row comes back without a parent, so whoever calls
 * for it has to put it in a layout or give it an owner.
 */
#include "velmora_restaurant/counter/ui/pos_kv.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace velmora {

QColor posDueColor(const VmColors& colors, qint64 dueMinor)
{
    // Zero and anything below it count as settled: 1 gives the accent, 0 and -50 the text colour.
    return dueMinor > 0 ? colors.accentText : colors.text;
}

QWidget* posKvRow(const QString& languageCode, const QString& label, const QString& value, bool bold,
                  std::optional<QColor> color, const QString& key)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(12);
    auto* name = new QLabel(label, row);
    name->setWordWrap(true);
    WidgetStyle::setTextStyle(name, vm(row).text, languageCode, VmTextRole::bodyMedium);
    layout->addWidget(name, 1);

    auto* shown = new QLabel(value, row);
    // Trailing follows the layout direction, so in a right-to-left language the value sits on the
    // left.
    shown->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    WidgetStyle::setRole(shown, languageCode, VmTextRole::bodyMedium, bold ? 800 : 600);
    WidgetStyle::setTextColor(shown, color.value_or(vm(row).text));
    layout->addWidget(shown);
    // With "due" as the key, the value is named "due" and its label "due-label".
    if (!key.isEmpty()) {
        shown->setObjectName(key);
        name->setObjectName(key + QStringLiteral("-label"));
    }
    return row;
}

} // namespace velmora
