/*
 * Draws a push button in two passes: the style paints the frame without a label, then the label is
 * painted on top in a font shrunk to the button's width. The paint and resize paths both go
 * through fitted(), so the "elided" property is judged with the same font that is drawn.
 */
#include "velmora_restaurant/orders/ui/fit_button.h"

#include "velmora_foundation/ui/widget_style.h"
#include <QStyleOptionButton>
#include <QStylePainter>

namespace velmora {

namespace {
constexpr int kPadding = 8;
}

void fit_button::setUp(QPushButton* button)
{
    // Ignored lets a layout make the button narrower than its label, which the shrinking font then
    // makes up for.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
}

QFont fit_button::fitted(const QPushButton* button, const QString& text)
{
    QFont shown = button->font();
    const int room = button->width() - 2 * kPadding;
    const int needed = QFontMetrics(shown).horizontalAdvance(text);
    if (needed > room && room > 0) {
        // pixelSize() is -1 for a font set in points, so the size is read and written back in the
        // font's own unit. At 100 wide the room is 84; a 16 pixel label needing 120 scales to
        // 11.2, set as 11.
        const qreal size = shown.pixelSize() > 0 ? shown.pixelSize() : shown.pointSizeF();
        const qreal scaled = std::max<qreal>(7, size * room / needed);
        if (shown.pixelSize() > 0)
            shown.setPixelSize(int(scaled));
        else
            shown.setPointSizeF(scaled);
    }
    return shown;
}

void fit_button::note(QPushButton* button)
{
    // Screen checks read whether the label shows whole ("elided"): made smaller, it still does.
    const QString text = WidgetStyle::shownText(button);
    // Compared with the full width, not the room inside the padding: a label that only runs into
    // the padding is still whole.
    const bool clipped = QFontMetrics(fitted(button, text)).horizontalAdvance(text) > button->width();
    if (button->property("elided") != QVariant(clipped))
        button->setProperty("elided", clipped);
}

void fit_button::paint(QPushButton* button, QStyleOptionButton option)
{
    QStylePainter painter(button);
    const QString text = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QFont shown = fitted(button, text);
    note(button);
    painter.setFont(shown);
    painter.setPen(
        option.palette.color(button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(button->rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace velmora
