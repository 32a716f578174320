#include "velmora_foundation/ui/section_title.h"

#include "velmora_foundation/ui/start_aligned.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

namespace velmora {

SectionTitle::SectionTitle(const QString& text, const QString& language, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    // A heading may be an outside name (a menu category) in another script than the screen's.
    alignToStart(this, language);
    WidgetStyle::setTextStyle(this, vm(this).text, language, VmTextRole::titleMedium);
    WidgetStyle::setRole(this, language, VmTextRole::titleMedium, 800);
}

} // namespace velmora
