/*
 * Gives widgets a font and a text colour that outlast the application's style sheet. Each setter
 * stores the wanted value as a property of the widget, has the one shared event filter watch the
 * widget, and applies the value at once. The filter later reads the properties back, so the last
 * value set is the one restored.
 */
#include "velmora_restaurant/shop/ui/shop_style.h"

#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace velmora {

namespace {

const char* const kFontProperty = "vmShopFont";
const char* const kInkProperty = "vmShopInk";

void applyFont(QWidget* widget, const QFont& font)
{
    if (widget->font() != font)
        widget->setFont(font);
}

void applyInk(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // The colour alone is not enough to compare: a palette also reports inherited colours, and one
    // that merely matches would be lost when the parent's palette changes.
    if (palette.isBrushSet(QPalette::Active, QPalette::WindowText) &&
        palette.color(QPalette::Active, QPalette::WindowText) == color &&
        palette.color(QPalette::Active, QPalette::Text) == color)
        return;
    // All three groups are set, so the text keeps its colour in an inactive window and on a
    // disabled widget.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(palette);
}

// The application's style sheet gives a widget back its default font and palette whenever it
// polishes it (first show, theme change); this puts the wanted ones back afterwards.
class KeepStyle : public QObject
{
public:
    static KeepStyle& instance()
    {
        // The application object must exist at the first call, as it becomes the owner that
        // deletes the filter.
        static KeepStyle* keeper = new KeepStyle(QCoreApplication::instance());
        return *keeper;
    }

    void watch(QWidget* widget)
    {
        // The mark keeps repeated setter calls from installing the filter again.
        if (!widget->property("vmShopStyleKept").toBool()) {
            widget->setProperty("vmShopStyleKept", true);
            widget->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
            // The cast holds because watch(), which takes only widgets, is what installs this
            // filter.
            auto* widget = static_cast<QWidget*>(watched);
            const QVariant font = widget->property(kFontProperty);
            // An invalid value means that setter was never called for the widget, so that part is
            // left to the style sheet.
            if (font.isValid())
                applyFont(widget, font.value<QFont>());
            const QVariant ink = widget->property(kInkProperty);
            if (ink.isValid())
                applyInk(widget, ink.value<QColor>());
        }
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

QFont shopFont(QStringView languageCode, qreal size, int weight)
{
    return VmFonts::font(VmTextSpec{size, 1.3, weight, std::nullopt}, scriptOf(languageCode.toString()));
}

void setShopFont(QWidget* widget, QStringView languageCode, qreal size, int weight)
{
    const QFont wanted = shopFont(languageCode, size, weight);
    widget->setProperty(kFontProperty, wanted);
    KeepStyle::instance().watch(widget);
    applyFont(widget, wanted);
}

void setInk(QWidget* widget, const QColor& color)
{
    widget->setProperty(kInkProperty, color);
    KeepStyle::instance().watch(widget);
    applyInk(widget, color);
}

} // namespace velmora
