#include "velmora_foundation/ui/elided_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QResizeEvent>

#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

ElidedText::ElidedText(int maxLines, QWidget* parent) : QWidget(parent), m_maxLines{std::max(1, maxLines)}
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(m_maxLines > 1);
    setSizePolicy(policy);
}

void ElidedText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    forgetMeasures();
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidedText::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

bool ElidedText::isElided() const
{
    if (m_text.isEmpty())
        return false;
    if (lines(width()).join(QString()) != m_text)
        return true;
    // Lines of a wrapping text that the height leaves out.
    return m_maxLines > 1 && height() + 1 < heightForWidth(width());
}

int ElidedText::advance() const
{
    // Rounded up and a little more: the advance of a text with direction marks may fall short of
    // what eliding it asks for by a fraction of a pixel.
    return int(std::ceil(naturalWidth())) + 2;
}

qreal ElidedText::naturalWidth() const
{
    if (!m_naturalWidth)
        m_naturalWidth = QFontMetricsF(font()).horizontalAdvance(m_text);
    return *m_naturalWidth;
}

int ElidedText::lineHeight() const
{
    return std::max(QFontMetrics(font()).lineSpacing(), fallbackHeight());
}

int ElidedText::fallbackHeight() const
{
    if (m_fallbackHeight)
        return *m_fallbackHeight;
    m_fallbackHeight = 0;
    // Most texts are all in the widget's font: no need to shape them to know their height. The
    // font's own characters, not those its fallbacks add (what QFontMetrics::inFont answers).
    const QRawFont raw = QRawFont::fromFont(font());
    const bool ownFont = std::all_of(m_text.cbegin(), m_text.cend(), [&raw](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Format || raw.supportsCharacter(c);
    });
    if (!ownFont) {
        QTextLayout layout(m_text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(std::numeric_limits<int>::max() / 256);
            m_fallbackHeight = int(std::ceil(line.ascent() + line.descent()));
        }
        layout.endLayout();
    }
    return *m_fallbackHeight;
}

void ElidedText::forgetMeasures()
{
    m_heights.clear();
    m_naturalWidth.reset();
    m_fallbackHeight.reset();
    m_linesWidth = -1;
    m_lines.clear();
}

QSize ElidedText::sizeHint() const
{
    const int width = advance();
    if (m_maxLines == 1)
        return {width, std::max(QFontMetrics(font()).height(), fallbackHeight())};
    // The height for the width it has, once laid out: the layout asks again when that changes.
    const int at = this->width() > 0 && testAttribute(Qt::WA_Resized) ? this->width() : std::min(width, 320);
    return {std::min(width, 320), heightForWidth(at)};
}

QSize ElidedText::minimumSizeHint() const
{
    return {std::min(advance(), 40), std::max(QFontMetrics(font()).height(), fallbackHeight())};
}

int ElidedText::heightForWidth(int width) const
{
    const auto known = m_heights.constFind(width);
    if (known != m_heights.constEnd())
        return *known;
    if (m_heights.size() > 32)
        m_heights.clear();
    const int height = int(std::max<qsizetype>(1, lines(width).size())) * lineHeight();
    m_heights.insert(width, height);
    return height;
}

QStringList ElidedText::lines(int width) const
{
    if (width != m_linesWidth) {
        // A text that fits on one line is whole at any width its advance fits: measured once, not
        // shaped again for each width the layout tries.
        if (!m_text.isEmpty() && width > 0 && naturalWidth() <= width)
            m_lines = QStringList{m_text};
        else
            m_lines = linesFor(m_text, font(), width, m_maxLines, layoutDirection());
        m_linesWidth = width;
    }
    return m_lines;
}

QStringList ElidedText::linesFor(const QString& text, const QFont& font, int width, int maxLines,
                                 Qt::LayoutDirection direction)
{
    if (text.isEmpty() || width <= 0)
        return {};
    const QFontMetrics metrics(font);
    if (maxLines <= 1) {
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return {text};
        return {metrics.elidedText(text, Qt::ElideRight, width)};
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (result.size() == maxLines - 1) {
            result.append(metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        result.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return result;
}

void ElidedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    const int lineHeight = this->lineHeight();
    QTextOption option(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading) | Qt::AlignVCenter);
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    int y = 0;
    for (const QString& line : lines(width())) {
        painter.drawText(QRectF(0, y, width(), lineHeight), line, option);
        y += lineHeight;
    }
}

void ElidedText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A wrapping text needs another height at another width: the layout hears of it.
    if (m_maxLines > 1 && heightForWidth(width()) != height())
        updateGeometry();
}

void ElidedText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        forgetMeasures();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace velmora
