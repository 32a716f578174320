/*
 * Measures a list of short figures once, wraps them between figures to fit a width, and paints
 * them. The constructor fills the width and height lists that layOut() later turns into boxes and
 * drawn texts. The elision test, the on-screen rectangles and the painting all read that layout
 * through parts(), so they agree on where a figure sits and how it is cut.
 */
#include "velmora_restaurant/stock/ui/figure_line.h"

#include "velmora_foundation/ui/row_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

// Between two figures on a line, and between two lines.
constexpr int kFigureGap = 12;
constexpr int kFigureLineGap = 2;
// The width the line asks for its figures when nothing constrains it: all on one line.
int figuresOnOneLine(const QList<int>& widths)
{
    int sum = 0;
    for (const int width : widths)
        sum += width;
    // There is one gap fewer than figures: widths 40, 50 and 30 give 120 + 2 * 12 = 144. The max
    // keeps an empty list at 0 instead of -12.
    return sum + int(std::max<qsizetype>(0, widths.size() - 1)) * kFigureGap;
}

} // namespace

FigureLine::FigureLine(QList<Figure> figures, QWidget* parent) : PaintedRowOf(parent), m_figures(std::move(figures))
{
    QStringList described;
    for (const Figure& figure : m_figures) {
        // Both measure lists share their indexes with m_figures; layOut() reads all three by the
        // same i.
        m_widths.append(row_text::advance(figure.font, figure.text));
        m_figureHeights.append(QFontMetrics(figure.font).height());
        described.append(figure.text);
    }
    // takeFirst() needs a non-empty list, and it removes the name, so the description below starts
    // at the second figure.
    const QString name = described.isEmpty() ? QString() : described.takeFirst();
    setSpoken(name, described.join(QLatin1Char(' ')));
}

std::optional<FigureLine::Figure> FigureLine::figure(QStringView key) const
{
    for (const Figure& figure : m_figures) {
        if (figure.key == key)
            return figure;
    }
    return std::nullopt;
}

QList<QRect> FigureLine::figureRects() const
{
    QList<QRect> rects;
    for (const QRect& box : parts().boxes)
        rects.append(onScreen(box));
    return rects;
}

bool FigureLine::isElided() const
{
    const FigureLineParts& parts = this->parts();
    for (qsizetype i = 0; i < m_figures.size(); ++i) {
        if (parts.shown.value(i) != m_figures[i].text)
            return true;
    }
    // One pixel of slack: a layout 40 high counts as whole in a widget of 39 and as cut in one of
    // 38.
    return height() + 1 < parts.height;
}

int FigureLine::naturalWidth() const
{
    return figuresOnOneLine(m_widths);
}

QSize FigureLine::minimumSizeHint() const
{
    // One figure on each line at worst: the widest asks for its room.
    const int widest = m_widths.isEmpty() ? 0 : *std::max_element(m_widths.cbegin(), m_widths.cend());
    return {std::min(widest, 120), heightForWidth(widest)};
}

FigureLineParts FigureLine::layOut(int width) const
{
    FigureLineParts parts;
    const int room = std::max(1, width);
    int x = 0;
    int top = 0;
    int lineHeight = 0;
    for (qsizetype i = 0; i < m_figures.size(); ++i) {
        // With room 100 and widths 40, 50 and 30, the second would end at 52 + 50 = 102 and wraps;
        // the third then ends at 62 + 30 = 92 and stays beside it. Testing x > 0 keeps a figure
        // wider than the room from leaving an empty line above itself.
        const Figure& figure = m_figures[i];
        // A figure that does not fit after others starts the next line.
        if (x > 0 && x + m_widths[i] > room) {
            top += lineHeight + kFigureLineGap;
            x = 0;
            lineHeight = 0;
        }
        const int used = std::min(m_widths[i], room);
        parts.shown.append(used < m_widths[i] ? QFontMetrics(figure.font).elidedText(figure.text, Qt::ElideRight, used)
                                              : figure.text);
        parts.boxes.append(QRect(x, top, used, m_figureHeights[i]));
        x += used + kFigureGap;
        lineHeight = std::max(lineHeight, m_figureHeights[i]);
    }
    // top grows only on a wrap, so the last line's height is added here; without figures the
    // height is 0.
    parts.height = top + lineHeight;
    return parts;
}

void FigureLine::paintEvent(QPaintEvent*)
{
    const FigureLineParts& parts = this->parts();
    QPainter painter(this);
    for (qsizetype i = 0; i < m_figures.size(); ++i) {
        const Figure& figure = m_figures[i];
        row_text::draw(painter, *this, parts.boxes[i], parts.shown[i], figure.font, figure.color, row_text::Side::start,
                       layoutDirection());
    }
}

} // namespace velmora
