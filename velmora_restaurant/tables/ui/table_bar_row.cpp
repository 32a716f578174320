/*
 * Builds and styles the row of a banner on a widget the caller supplies. build() creates the icon,
 * text and button as children of that widget, so the returned struct merely points at them and
 * owns nothing. style() works on those pointers and can be called again when the content or the
 * fill changes.
 */
#include "velmora_restaurant/tables/ui/table_bar_row.h"

#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora {

TableBarRow TableBarRow::build(QWidget* bar, const char* textKey, const char* actionKey)
{
    bar->setMinimumHeight(44);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bar must not have a layout yet, since Qt keeps the first one a widget is given.
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 4, 8, 4);
    row->setSpacing(10);
    TableBarRow made;
    made.icon = new QLabel(bar);
    made.text = WidgetStyle::label(bar, textKey);
    made.action = WidgetStyle::button(actionKey, "ink", bar);
    row->addWidget(made.icon);
    row->addWidget(made.text, 1);
    row->addWidget(made.action);
    return made;
}

void TableBarRow::style(QLabel* icon, QLabel* text, QPushButton* action, IconName glyph, const QString& message,
                        const QString& actionLabel, const QString& language, const QColor& fill, const QColor& darkInk)
{
    const QColor white(Qt::white);
    // White on a white fill has a contrast of 1, which is below 3, so darkInk is taken instead.
    const QColor ink = VmColors::contrastRatio(white, fill) >= 3.0 ? white : darkInk;
    icon->setPixmap(Icons::pixmap(glyph, ink, 22, icon->devicePixelRatioF()));
    WidgetStyle::setText(text, message);
    WidgetStyle::setTextStyle(text, ink, language, VmTextRole::labelLarge, true);
    WidgetStyle::setText(action, actionLabel);
    WidgetStyle::keepTextColor(action, ink);
}

} // namespace velmora
