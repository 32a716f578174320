#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QColor>
#include <QString>

class QLabel;

namespace velmora {

class BidiText;

// Sets a label's text and its style (the colour, and the role's font of the language's script,
// bold when asked) in one step, as WidgetStyle::setText and setTextStyle do one after the other.
void setStyledText(QLabel* label, const QString& text, const QColor& color, const QString& languageCode,
                   VmTextRole role, bool bold = false);
// The same for a sentence that holds isolated numbers or amounts; its text is set only when it
// changed.
void setStyledText(BidiText* text, const QString& value, const QColor& color, const QString& languageCode,
                   VmTextRole role, bool bold = false);

} // namespace velmora
