/*
 * Combines fixed brand colours with those of the widget's theme.
 */
#include "velmora_plans/ui/plan_palette.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"

namespace velmora {

PlanPalette planPalette(const QWidget* widget)
{
    const VmColors& c = vm(widget);
    const QColor navy = QColor::fromRgba(0xFF16254F);
    // Filled by position, so the values must follow the order of the struct's fields.
    return PlanPalette{QColor::fromRgba(0xFFD93A2B), Qt::white, c.surface,   c.text, c.textMuted, c.outlineVariant,
                       QColor::fromRgba(0xFFFDC218), navy,      c.brandSoft, navy,   c.success};
}

} // namespace velmora
