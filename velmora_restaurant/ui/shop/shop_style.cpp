/*
 * Helpers that give shop widgets their font and text colour. Both setters compare with what the
 * widget already has and leave it alone when nothing would change, so they can be called on each
 * rebuild without needless style events.
 */
#include "velmora_restaurant/ui/shop/shop_style.h"

#include "velmora_restaurant/theme/vm_fonts.h"
#include "velmora_restaurant/theme/vm_text_spec.h"

#include <QPalette>
#include <QWidget>

namespace velmora {

QFont shopFont(QStringView languageCode, qreal size, int weight)
{
    return VmFonts::font(VmTextSpec{size, 1.3, weight, std::nullopt}, scriptOf(languageCode.toString()));
}

void setShopFont(QWidget* widget, QStringView languageCode, qreal size, int weight)
{
    const QFont wanted = shopFont(languageCode, size, weight);
    if (widget->font() != wanted)
        widget->setFont(wanted);
}

// Colours both roles, since labels draw with WindowText and input fields with Text. Checking the
// Active group is enough, as the loop below sets all three groups alike. A matching colour alone
// does not count: WindowText must also be set explicitly in the palette.
void setInk(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    if (palette.isBrushSet(QPalette::Active, QPalette::WindowText) &&
        palette.color(QPalette::Active, QPalette::WindowText) == color &&
        palette.color(QPalette::Active, QPalette::Text) == color)
        return;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(palette);
}

} // namespace velmora
