/*
 * Sets fonts, colours and style variants on widgets and makes labels and buttons in the same
 * style. The setters compare before they write, so repeated calls with equal values cost little.
 */
#include "velmora_auth/ui/auth_widget_style.h"

#include "velmora_auth/ui/icon_label_button.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace velmora {

QFont AuthWidgetStyle::font(const QString& languageCode, VmTextRole role)
{
    const VmScript script = scriptOf(languageCode);
    return VmFonts::font(VmTextSpec::of(script, role), script);
}

void AuthWidgetStyle::setRole(QWidget* widget, const QString& languageCode, VmTextRole role)
{
    const QFont wanted = font(languageCode, role);
    if (widget->font() != wanted)
        widget->setFont(wanted);
}

void AuthWidgetStyle::setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // isBrushSet() tells a colour set on this widget from an equal inherited one, which could
    // change with the theme.
    if (palette.color(QPalette::Active, QPalette::WindowText) == color &&
        palette.color(QPalette::Active, QPalette::Text) == color &&
        palette.isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    // The disabled group is left alone, so a disabled widget keeps its own muted colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(palette);
}

void AuthWidgetStyle::setKind(QWidget* widget, const char* kind)
{
    const QVariant wanted = kind ? QVariant(QString::fromLatin1(kind)) : QVariant();
    if (widget->property("vmKind") == wanted)
        return;
    widget->setProperty("vmKind", wanted);
    // A style sheet does not look at a changed property by itself; unpolish and polish make it
    // choose its rules again.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QLabel* AuthWidgetStyle::label(QWidget* parent, const char* key)
{
    auto* l = new QLabel(parent);
    if (key)
        l->setObjectName(QString::fromLatin1(key));
    l->setWordWrap(true);
    return l;
}

QPushButton* AuthWidgetStyle::button(const char* key, const char* kind, QWidget* parent, bool withIcon)
{
    QPushButton* b = withIcon ? new IconLabelButton(parent) : new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(key));
    // A new button has not been polished yet, so setting the property is enough here.
    if (kind)
        b->setProperty("vmKind", QString::fromLatin1(kind));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace velmora
