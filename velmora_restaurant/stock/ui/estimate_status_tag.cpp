/*
 * A label that fixes its text, colour and visibility in the constructor from the status and from
 * whether today's verdict is present. The text is looked up by a key made from the status, so
 * "OUT" reads the string "e_st_OUT".
 */
#include "velmora_restaurant/stock/ui/estimate_status_tag.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"

namespace velmora {

EstimateStatusTag::EstimateStatusTag(const QString& status, std::optional<bool> enoughToday, const QString& language,
                                     QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    const VmColors& colors = vm(this);
    m_color = status == u"OUT" ? colors.error : status == u"SHORT" ? colors.warning : colors.success;
    setText(InvStrings(language)(QStringLiteral("e_st_") + status));
    WidgetStyle::setTextStyle(this, m_color, language, VmTextRole::bodySmall, true);
    WidgetStyle::keepAccentsInside(this);
    // Hidden, not left out: the item and the material always hold their tag.
    if (!says(status, enoughToday))
        hide();
}

// The presence of enoughToday counts here, not its value: "OK" without one is silent, "OK" with
// true speaks.
bool EstimateStatusTag::says(const QString& status, std::optional<bool> enoughToday)
{
    return status != u"OK" || enoughToday.has_value();
}

} // namespace velmora
