/*
 * Applies fonts, colours, style sheet variants, texts and states to the widgets of the order
 * screens. Each setter compares the wanted value with what the widget reports and returns early
 * when they agree. The variant setters go through one property helper that makes the style look at
 * the widget again. The role fonts come from one unlocked cache, so these calls belong on the GUI
 * thread.
 */
#include "velmora_restaurant/orders/ui/order_style.h"

#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace velmora {

namespace {
void setProperty(QWidget* widget, const char* name, const QString& value)
{
    // An invalid QVariant removes a dynamic property, so an empty value on a widget that never had
    // the property already compares equal.
    const QVariant wanted = value.isEmpty() ? QVariant() : QVariant(value);
    if (widget->property(name) == wanted)
        return;
    widget->setProperty(name, wanted);
    // A style sheet selector on a property is not matched again when the property changes;
    // unpolish and polish force that.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// Looking a typeface up asks the system's font configuration each time, which a board of 200
// cards cannot afford on every poll: the fonts already made, until the installed fonts change.
const QFont& roleFont(VmScript script, VmTextRole role, int weight)
{
    static QHash<quint32, QFont> fonts;
    static const bool watching = [] {
        // Clearing ends the life of the cached fonts, so a returned reference is for immediate use
        // and must not be kept.
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { fonts.clear(); });
        return true;
    }();
    Q_UNUSED(watching);
    // Script, role and weight take separate bits: script 1, role 2 and weight 700 give 0x010202BC.
    // Weight 0 keeps the role's own weight.
    const quint32 key = quint32(script) << 24 | quint32(role) << 16 | quint32(weight);
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        VmTextSpec spec = VmTextSpec::of(script, role);
        if (weight)
            spec.weight = weight;
        found = fonts.insert(key, VmFonts::font(spec, script));
    }
    return *found;
}
} // namespace

void OrderStyle::setRole(QWidget* widget, const QString& language, VmTextRole role, int weight)
{
    const QFont& wanted = roleFont(scriptOf(language), role, weight);
    if (widget->font() != wanted)
        widget->setFont(wanted);
}

void OrderStyle::setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // A matching colour is not enough: the palette must also mark the role as set.
    if (palette.isBrushSet(QPalette::Active, QPalette::WindowText) &&
        palette.color(QPalette::Active, QPalette::WindowText) == color &&
        palette.color(QPalette::Active, QPalette::Text) == color)
        return;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(palette);
}

void OrderStyle::setKind(QWidget* widget, const QString& kind)
{
    setProperty(widget, "vmKind", kind);
}

void OrderStyle::setSize(QWidget* widget, const QString& size)
{
    setProperty(widget, "vmSize", size);
}

void OrderStyle::setText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void OrderStyle::setText(QPushButton* button, const QString& text)
{
    if (button->text() != text)
        button->setText(text);
}

void OrderStyle::setVisible(QWidget* widget, bool visible)
{
    // isHidden is the widget's own flag, unlike isVisible, which is also false while a parent is
    // hidden. Equal values here mean that the state is wrong: hidden and wanted visible, or the
    // reverse.
    if (widget->isHidden() == visible)
        widget->setVisible(visible);
}

void OrderStyle::setEnabled(QWidget* widget, bool enabled)
{
    if (widget->isEnabled() != enabled)
        widget->setEnabled(enabled);
}

void OrderStyle::setToolTip(QWidget* widget, const QString& text)
{
    if (widget->toolTip() != text)
        widget->setToolTip(text);
}

} // namespace velmora
