#pragma once

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QString>

namespace velmora {

// The one application style sheet, built from the tokens of a colour set and a script. It gives the
// component defaults; the variants are classes of their own (style_kinds.h), matched by class name.
// Inputs (line and text edits, spin boxes, combo boxes) need no variant; WidgetStyle::setInputError
// gives one the error border. No rule looks at a widget's properties: Qt would look them up on every
// widget at every polish. Custom widgets that should paint a styled background need
// Qt::WA_StyledBackground.
class VmStyleSheet
{
public:
    static QString build(const VmColors& colors, VmScript script);
    // The error look of an input of the type `kind` ("QLineEdit"...), half padded when `compact`:
    // a rule for the input's own sheet, set only while it is in error. In the widget's own sheet it
    // outweighs the application's rules, the focus ring included.
    static QString inputError(const QColor& error, QLatin1String kind, bool compact);
};

} // namespace velmora
