/*
 * Chooses the looks of an order's type, source and table tags, and measures and paints them. A
 * look is a plain value that setLook stores and that both the size hint and the painting read. The
 * static sizing and painting take the look as an argument, so another widget can draw the same tag
 * without creating one. Both rely on the same padding, icon and gap constants, which keeps the
 * room asked for in step with the room used.
 */
#include "velmora_restaurant/orders/ui/order_tag.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/l10n/orders_texts.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {
constexpr int kPadH = 8;
constexpr int kPadV = 3;
constexpr int kIcon = 14;
constexpr int kGap = 4;

} // namespace

OrderTag::Look orderTypeTagLook(const QString& language, const Order& order, const VmColors& colors)
{
    // A type that is neither delivery nor table gets the bag. The text comes from the type code,
    // not from this choice.
    const IconName icon = order.type == OrderType::delivery ? IconName::scooter
                          : order.type == OrderType::table  ? IconName::table
                                                            : IconName::bag;
    return {typeLabel(language, order.typeCode), icon, colors.text,
            order.type == OrderType::table ? colors.brandSoft : colors.surfaceLow};
}

OrderTag::Look sourceTagLook(const QString& language, bool isTable, const VmColors& colors)
{
    if (isTable)
        return {orders_texts::inHouse.pick(language), std::nullopt, colors.text, colors.surfaceHigh};
    // The platform's name reads the same in every language.
    return {QStringLiteral("Velmora"), std::nullopt, QColor(Qt::white), colors.accent};
}

OrderTag::Look tableTagLook(const QString& language, const QString& label, bool fromQr, const VmColors& colors)
{
    // The isolate keeps the label's characters in left-to-right order when the words around it run
    // right to left.
    return {orders_texts::fromTablePrefix.pick(language) + ltrIsolate(label),
            fromQr ? std::optional(IconName::qrCode) : std::nullopt, colors.text, colors.brandSoft};
}

OrderTag::OrderTag(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void OrderTag::setLook(const Look& look)
{
    if (look == m_look)
        return;
    // Colours, radius and a swap of one icon for another leave the size alone, so only a new text
    // or an icon appearing or going asks the layout for a new pass.
    const bool resized = look.text != m_look.text || look.icon.has_value() != m_look.icon.has_value();
    m_look = look;
    setAccessibleName(look.text);
    if (resized)
        updateGeometry();
    // A new text may fit or overflow at an unchanged width, where no resize event would come to
    // refresh the property.
    noteElided();
    update();
}

void OrderTag::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    noteElided();
}

void OrderTag::noteElided()
{
    setProperty("elided", width() < sizeHint().width());
}

QSize OrderTag::sizeFor(const Look& look, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int iconWidth = look.icon ? kIcon + kGap : 0;
    // With an icon and a text 40 px wide the width is 16 + 18 + 40 + 1 = 75. A font 12 px high
    // gives 14 + 6 = 20, as the icon sets the least height.
    return {2 * kPadH + iconWidth + metrics.horizontalAdvance(look.text) + 1,
            std::max(metrics.height(), kIcon) + 2 * kPadV};
}

QSize OrderTag::sizeHint() const
{
    return sizeFor(m_look, font());
}

QSize OrderTag::minimumSizeHint() const
{
    const QSize full = sizeHint();
    // A layout may squeeze the text to 24 px: 58 px in all with an icon, 40 without. A tag whose
    // full width is smaller keeps that as its minimum.
    return {std::min(full.width(), 2 * kPadH + (m_look.icon ? kIcon + kGap : 0) + 24), full.height()};
}

void OrderTag::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), m_look, font(), layoutDirection(), devicePixelRatioF());
}

void OrderTag::paint(QPainter& painter, const QRect& box, const Look& look, const QFont& font,
                     Qt::LayoutDirection direction, qreal pixelRatio)
{
    // The painter may be in use by another widget's painting, so its font, pen and hints are put
    // back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(box), look.radius, look.radius);
    painter.fillPath(shape, look.background);

    QRect content = box.adjusted(kPadH, 0, -kPadH, 0);
    const bool rtl = direction == Qt::RightToLeft;
    if (look.icon) {
        // QRect::right() is the last pixel inside, hence the + 1: in a box from 0 and 100 wide,
        // content.right() is 91 and the icon covers 78 to 91.
        const QRect iconBox(rtl ? content.right() - kIcon + 1 : content.left(), box.top() + (box.height() - kIcon) / 2,
                            kIcon, kIcon);
        painter.drawPixmap(iconBox, Icons::pixmap(*look.icon, look.foreground, kIcon, pixelRatio));
        if (rtl)
            content.setRight(content.right() - kIcon - kGap);
        else
            content.setLeft(content.left() + kIcon + kGap);
    }
    painter.setFont(font);
    painter.setPen(look.foreground);
    // Whole at the size it asks for: shortened only when given less, as its "elided" says. Eliding
    // measures the shaped text, which may pass the advance it asks room for by a fraction of a pixel.
    const QString shown = box.width() >= sizeFor(look, font).width()
                              ? look.text
                              : QFontMetrics(font).elidedText(look.text, Qt::ElideRight, content.width());
    QTextOption option(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(content), shown, option);
    painter.restore();
}

} // namespace velmora
