/*
 * Paints a label and a value on one row without child widgets. measure() keeps the text sizes that
 * depend only on fonts and texts, and layOut() combines them with a width into rectangles and
 * label lines. Painting, the rectangle getters and isElided() all read that same result through
 * parts(), so they agree on what is on screen.
 */
#include "velmora_restaurant/stock/ui/key_value_row.h"

#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/row_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kRowLabelLines = 2;
// Above and below the texts.
constexpr int kRowMargin = 4;
constexpr int kValueGap = 12;
// The narrowest label a row gives way to.
constexpr int kMinRowLabelWidth = 40;

} // namespace

KeyValueRow::KeyValueRow(const QString& label, const QString& value, const QString& language,
                         std::optional<QColor> color, bool bold, QWidget* parent)
    : PaintedRowOf(parent), m_label(label), m_value(value), m_color(std::move(color)), m_language(language),
      m_labelFont(WidgetStyle::font(language, VmTextRole::bodyMedium)),
      m_valueFont(WidgetStyle::font(language, VmTextRole::bodyMedium, bold ? 800 : 600))
{
    // Needs both fonts and both texts, which the initialiser list has set by now.
    measure();
    setSpoken(m_label, m_value);
}

QColor KeyValueRow::valueColor() const
{
    return m_color.value_or(vm(this).text);
}

void KeyValueRow::setLabelWeight(int weight)
{
    m_labelFont = WidgetStyle::font(m_language, VmTextRole::bodyMedium, weight);
    // The sizes come first: layOut() works from them and would otherwise break the label with the
    // old font's widths.
    measure();
    relayout();
}

void KeyValueRow::measure()
{
    m_labelAdvance = QFontMetricsF(m_labelFont).horizontalAdvance(m_label);
    m_valueWidth = row_text::advance(m_valueFont, m_value);
    m_labelLineSpacing = QFontMetrics(m_labelFont).lineSpacing();
    m_valueHeight = QFontMetrics(m_valueFont).height();
}

QStringList KeyValueRow::labelLines() const
{
    return parts().labelLines;
}

QRect KeyValueRow::labelRect() const
{
    return onScreen(parts().label);
}

QRect KeyValueRow::valueRect() const
{
    return onScreen(parts().value);
}

// True when the lines no longer add up to the label, when the row is lower than its parts need
// (one pixel is let pass), or when the value leaves a label under 40 pixels.
bool KeyValueRow::isElided() const
{
    const KeyValueRowParts& parts = this->parts();
    return parts.labelLines.join(QString()) != m_label || height() + 1 < parts.height ||
           (!m_label.isEmpty() && parts.label.width() < kMinRowLabelWidth);
}

int KeyValueRow::naturalWidth() const
{
    return row_text::advance(m_labelFont, m_label) + kValueGap + m_valueWidth;
}

// Room for the whole value, which is never shortened, and 40 pixels of label: a value 60 wide asks
// for 112. The height counts a single line of label.
QSize KeyValueRow::minimumSizeHint() const
{
    return {kMinRowLabelWidth + kValueGap + m_valueWidth, 2 * kRowMargin + std::max(m_labelLineSpacing, m_valueHeight)};
}

// At a width of 300 with a value 60 wide, the label gets 300 - 60 - 12 = 228 and the value starts
// at 240. An empty value takes no gap, and the label keeps at least 1 pixel when the value fills
// the row.
KeyValueRowParts KeyValueRow::layOut(int width) const
{
    KeyValueRowParts parts;
    const int labelWidth = std::max(1, width - m_valueWidth - (m_value.isEmpty() ? 0 : kValueGap));
    // Most labels fit on one line: no need to break them.
    parts.labelLines = m_labelAdvance <= labelWidth
                           ? QStringList{m_label}
                           : ElidedText::linesFor(m_label, m_labelFont, labelWidth, kRowLabelLines, layoutDirection());
    // An empty list of lines still counts as one, so the row does not collapse.
    const int labelHeight = int(std::max<qsizetype>(1, parts.labelLines.size())) * m_labelLineSpacing;
    parts.label = QRect(0, kRowMargin, labelWidth, labelHeight);
    parts.value = QRect(width - m_valueWidth, kRowMargin, m_valueWidth, m_valueHeight);
    parts.height = 2 * kRowMargin + std::max(labelHeight, m_valueHeight);
    return parts;
}

void KeyValueRow::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    const KeyValueRowParts& parts = this->parts();
    QPainter painter(this);
    const Qt::LayoutDirection screen = layoutDirection();
    // A strip one line high, moved down after each line. The parts are laid out left to right, so
    // the direction goes along to each draw call.
    QRect line(parts.label.topLeft(), QSize(parts.label.width(), m_labelLineSpacing));
    for (const QString& text : parts.labelLines) {
        row_text::draw(painter, *this, line, text, m_labelFont, colors.text, row_text::Side::start, screen);
        line.translate(0, m_labelLineSpacing);
    }
    row_text::draw(painter, *this, parts.value, m_value, m_valueFont, m_color.value_or(colors.text),
                   row_text::Side::end, screen);
}

} // namespace velmora
