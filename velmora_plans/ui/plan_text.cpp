/*
 * Makes and styles the texts of the plan views: make builds the label and passes it to style,
 * which also works alone on an existing widget.
 */
#include "velmora_plans/ui/plan_text.h"

#include "velmora_auth/ui/auth_widget_style.h"
#include "velmora_foundation/ui/bidi_text.h"

namespace velmora {

BidiText* PlanText::make(QWidget* parent, const QString& text, const QColor& color, const QString& languageCode,
                         VmTextRole role, bool bold, const QString& key)
{
    auto* label = new BidiText(text, parent);
    if (!key.isEmpty())
        label->setObjectName(key);
    style(label, color, languageCode, role, bold);
    return label;
}

void PlanText::style(QWidget* widget, const QColor& color, const QString& languageCode, VmTextRole role, bool bold)
{
    QFont font = AuthWidgetStyle::font(languageCode, role);
    if (bold)
        font.setWeight(QFont::Bold);
    // Setting a font makes Qt send a font change event and lay the text out again, so an equal
    // font is left alone.
    if (widget->font() != font)
        widget->setFont(font);
    AuthWidgetStyle::setTextColor(widget, color);
}

} // namespace velmora
