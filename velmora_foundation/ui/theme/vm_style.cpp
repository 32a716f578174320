/*
 * Paints check boxes and radio buttons itself, answers a few size and behaviour questions, and
 * passes the other requests on to the wrapped style. drawPrimitive() looks up the colour set at
 * each paint and hands it to the drawing helpers, so no theme state is stored here. The helpers
 * fill the option->rect they are given, and pixelMetric() is what asks for that rectangle's size.
 */
#include "velmora_foundation/ui/theme/vm_style.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace velmora {

namespace {

// Both colour sets hold this same yellow and navy, so an enabled, checked box looks alike in light
// and dark; these constants do not follow a change of the sets.
const QColor kCheckedFill = QColor::fromRgba(0xFFFDC218);
const QColor kCheckMark = QColor::fromRgba(0xFF16254F);
constexpr int kIndicatorSize = 18;

void drawCheckBox(const QStyleOption* option, QPainter* painter, const VmColors& colors)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool on = option->state & QStyle::State_On;
    // Partial wins over on where the mark is chosen below; the fill is the same for both.
    const bool partial = option->state & QStyle::State_NoChange;
    // Inset by half the 1.5 px border: a pen strokes centred on its path, so the border stays
    // inside the option's rectangle.
    const QRectF box = QRectF{option->rect}.adjusted(0.75, 0.75, -0.75, -0.75);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on || partial) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(enabled ? kCheckedFill : colors.surfaceHigh);
        painter->drawRoundedRect(box, 3, 3);
        QPen mark{enabled ? kCheckMark : colors.textMuted, 2.0};
        mark.setCapStyle(Qt::RoundCap);
        mark.setJoinStyle(Qt::RoundJoin);
        painter->setPen(mark);
        // The marks are fractions of the box, to keep their shape at other sizes. In an 18 px
        // indicator the box is 16.5 px wide and the tick's lowest point lies about 6.9 px from its
        // left edge.
        const qreal w = box.width();
        const qreal h = box.height();
        const QPointF o = box.topLeft();
        if (partial) {
            painter->drawLine(o + QPointF{w * 0.25, h * 0.5}, o + QPointF{w * 0.75, h * 0.5});
        } else {
            QPainterPath path;
            path.moveTo(o + QPointF{w * 0.22, h * 0.52});
            path.lineTo(o + QPointF{w * 0.42, h * 0.72});
            path.lineTo(o + QPointF{w * 0.78, h * 0.30});
            painter->drawPath(path);
        }
    } else {
        painter->setPen(QPen{enabled ? colors.outline : colors.outlineVariant, 1.5});
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box, 3, 3);
    }
    painter->restore();
}

void drawRadio(const QStyleOption* option, QPainter* painter, const VmColors& colors)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const QColor fill = enabled ? colors.text : colors.textMuted;
    const QRectF ring = QRectF{option->rect}.adjusted(1, 1, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen{fill, 2.0});
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(ring);
    if (option->state & QStyle::State_On) {
        // No pen here, or its 2 px stroke would widen the dot. An 18 px indicator has a ring 16 px
        // wide, so the dot's radius is 4 px.
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawEllipse(ring.center(), ring.width() / 4, ring.height() / 4);
    }
    painter->restore();
}

} // namespace

VmStyle::VmStyle(QStyle* base) : QProxyStyle(base) {}

void VmStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        drawCheckBox(option, painter, vm(widget));
        return;
    case PE_IndicatorRadioButton:
        drawRadio(option, painter, vm(widget));
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int VmStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // One number for width and height keeps the box square and the ring round.
        return kIndicatorSize;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int VmStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                       QStyleHintReturn* returnData) const
{
    // Zero means no to both questions, whatever the base style would answer.
    if (hint == SH_ComboBox_Popup || hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace velmora
