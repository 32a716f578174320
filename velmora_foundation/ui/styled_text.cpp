/*
 * Each overload puts the text on its widget, then hands colour, language, role and weight to
 * WidgetStyle::setTextStyle.
 */
#include "velmora_foundation/ui/styled_text.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>

namespace velmora {

void setStyledText(QLabel* label, const QString& text, const QColor& color, const QString& languageCode,
                   VmTextRole role, bool bold)
{
    WidgetStyle::setText(label, text);
    WidgetStyle::setTextStyle(label, color, languageCode, role, bold);
}

void setStyledText(BidiText* text, const QString& value, const QColor& color, const QString& languageCode,
                   VmTextRole role, bool bold)
{
    if (text->text() != value)
        text->setText(value);
    // Runs even when the text stayed the same, since the colour, language or role may have changed
    // alone.
    WidgetStyle::setTextStyle(text, color, languageCode, role, bold);
}

} // namespace velmora
