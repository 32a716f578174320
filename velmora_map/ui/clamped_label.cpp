/*
 * Paints a text by hand on a limited number of lines. The widget's height is fixed from the font
 * and the line limit, not from the text, so changing the text needs only a repaint while a font
 * change needs a new height. Painting first lets QTextLayout find the line breaks, then draws each
 * line itself so that the last can be elided.
 */
#include "velmora_map/ui/clamped_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace velmora {

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent) : QWidget(parent), m_maxLines{maxLines}
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

void ClampedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ClampedLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ClampedLabel::setVerticallyCentered(bool centered)
{
    m_centered = centered;
    update();
}

QSize ClampedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up so the last line is not clipped: two lines at a spacing of 16.4 need 32.8, which
    // gives 33 pixels.
    return QSize(200, int(std::ceil(metrics.lineSpacing() * m_maxLines)));
}

QSize ClampedLabel::minimumSizeHint() const
{
    return QSize(40, sizeHint().height());
}

void ClampedLabel::changeEvent(QEvent* event)
{
    // The fixed height was computed from the old font and would not follow the new one by itself.
    if (event->type() == QEvent::FontChange)
        setFixedHeight(sizeHint().height());
    QWidget::changeEvent(event);
}

void ClampedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An unset QColor is invalid, so the palette's text colour applies until a colour is set.
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    QTextLayout layout(m_text, font());
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    while (lines.size() < m_maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text this line takes, and so where the next createLine()
        // starts.
        line.setLineWidth(width());
        lines.append(line);
    }
    layout.endLayout();

    // One line of spacing 20 in a box 40 high starts at y = 10.
    double y = m_centered ? (height() - lines.size() * metrics.lineSpacing()) / 2.0 : 0.0;
    for (int i = 0; i < lines.size(); ++i) {
        const QTextLine& line = lines.at(i);
        const bool last = i == lines.size() - 1;
        // The last line takes all the remaining text, not just its own stretch; otherwise nothing
        // would overflow and no ellipsis would appear.
        QString part = m_text.mid(line.textStart(), last ? -1 : line.textLength()).trimmed();
        if (last)
            part = metrics.elidedText(part.simplified(), Qt::ElideRight, width());
        const QRectF box(0, y, width(), metrics.lineSpacing());
        // AlignLeft is the start of the line: the painter mirrors it right to left.
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, part);
        y += metrics.lineSpacing();
    }
}

} // namespace velmora
