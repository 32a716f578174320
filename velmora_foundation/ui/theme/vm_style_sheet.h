#pragma once

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QString>

namespace velmora {

// The one application style sheet, built from the tokens of a colour set and a script. It gives the
// component defaults; the variants are classes of their own (style_kinds.h), matched by class name.
// Inputs (line and text edits, spin boxes, combo boxes) need no variant; "vmError" true gives an
// input the error border. Custom widgets that
// should paint a styled background need Qt::WA_StyledBackground.
class VmStyleSheet
{
public:
    static QString build(const VmColors& colors, VmScript script);
};

} // namespace velmora
