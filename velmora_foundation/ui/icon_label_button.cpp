/*
 * Paints a push button in two steps: the style draws the face from an option stripped of icon and
 * label, then both are placed as one centred group. The size hint and the painting share the gap
 * constant, so the room asked for matches the room drawn.
 */
#include "velmora_foundation/ui/icon_label_button.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace velmora {

namespace {
constexpr int kGap = 8;
constexpr int kSidePadding = 24;
// What the style puts between an icon and a label (QPushButton's size hint counts it).
constexpr int kStyleGap = 4;
} // namespace

QSize icon_label_button::withGap(const QPushButton* button, QSize size)
{
    // Icon and label together add 8 - 4 = 4 pixels; with only one of them there is no gap to
    // widen.
    if (!button->icon().isNull() && !button->text().isEmpty())
        size.rwidth() += kGap - kStyleGap;
    return size;
}

void icon_label_button::paint(QPushButton* button, QStyleOptionButton option)
{
    QStylePainter painter(button);
    const QString label = option.text;
    const QIcon icon = option.icon;
    // The option is a copy, so the button keeps its own text and icon; left in, the style would
    // draw them as well.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QSize iconBox = icon.isNull() ? QSize() : button->iconSize();
    const int iconWidth = icon.isNull() ? 0 : iconBox.width() + kGap;
    const int width = button->width();
    const int height = button->height();
    const bool enabled = button->isEnabled();
    const QFontMetrics metrics(button->font());
    // A button 200 wide with an icon of 20 leaves the label 200 - 48 - 28 = 124; qMax keeps a
    // narrow button from asking for a negative width.
    const QString shown = metrics.elidedText(label, Qt::ElideRight, qMax(0, width - 2 * kSidePadding - iconWidth));
    // Screen checks read whether the label shows whole.
    if (const QVariant elided(shown != label); button->property("elided") != elided)
        button->setProperty("elided", elided);
    const int textWidth = metrics.horizontalAdvance(shown);
    const int left = (width - iconWidth - textWidth) / 2;
    const bool rightToLeft = button->layoutDirection() == Qt::RightToLeft;
    // iconWidth already holds the gap, so only the right-to-left case, where the label comes
    // first, adds it by hand.
    const int iconLeft = rightToLeft ? left + textWidth + kGap : left;
    const int textLeft = rightToLeft ? left : left + iconWidth;

    if (!icon.isNull()) {
        const QRect iconRect(iconLeft, (height - iconBox.height()) / 2, iconBox.width(), iconBox.height());
        icon.paint(&painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    }
    painter.setPen(enabled ? button->palette().color(QPalette::ButtonText) : vm(button).textMuted);
    painter.setFont(button->font());
    painter.drawText(QRect(textLeft, 0, textWidth + 1, height), Qt::AlignCenter | Qt::TextSingleLine, shown);
}

} // namespace velmora
