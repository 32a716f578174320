#include "velmora_restaurant/stock/ui/figure_line.h"

#include "velmora_foundation/ui/row_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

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
    return sum + int(std::max<qsizetype>(0, widths.size() - 1)) * kFigureGap;
}

} // namespace

FigureLine::FigureLine(QList<Figure> figures, QWidget* parent) : QWidget(parent), m_figures(std::move(figures))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QStringList described;
    for (const Figure& figure : m_figures) {
        m_widths.append(row_text::advance(figure.font, figure.text));
        m_figureHeights.append(QFontMetrics(figure.font).height());
        described.append(figure.text);
    }
    if (!described.isEmpty())
        setAccessibleName(described.takeFirst());
    setAccessibleDescription(described.join(QLatin1Char(' ')));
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
    for (const QRect& box : m_laidOut.at(width()).boxes)
        rects.append(QStyle::visualRect(layoutDirection(), rect(), box));
    return rects;
}

bool FigureLine::isElided() const
{
    const Parts& parts = m_laidOut.at(width());
    for (qsizetype i = 0; i < m_figures.size(); ++i) {
        if (parts.shown.value(i) != m_figures[i].text)
            return true;
    }
    return height() + 1 < parts.height;
}

QSize FigureLine::sizeHint() const
{
    const int width = figuresOnOneLine(m_widths);
    return {width, heightForWidth(this->width() > 0 && testAttribute(Qt::WA_Resized) ? this->width() : width)};
}

QSize FigureLine::minimumSizeHint() const
{
    // One figure on each line at worst: the widest asks for its room.
    const int widest = m_widths.isEmpty() ? 0 : *std::max_element(m_widths.cbegin(), m_widths.cend());
    return {std::min(widest, 120), heightForWidth(widest)};
}

int FigureLine::heightForWidth(int width) const
{
    return m_laidOut.heightAt(width);
}

FigureLine::Parts FigureLine::layOut(int width) const
{
    Parts parts;
    const int room = std::max(1, width);
    int x = 0;
    int top = 0;
    int lineHeight = 0;
    for (qsizetype i = 0; i < m_figures.size(); ++i) {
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
    parts.height = top + lineHeight;
    return parts;
}

void FigureLine::paintEvent(QPaintEvent*)
{
    const Parts& parts = m_laidOut.at(width());
    QPainter painter(this);
    for (qsizetype i = 0; i < m_figures.size(); ++i) {
        const Figure& figure = m_figures[i];
        row_text::draw(painter, *this, parts.boxes[i], parts.shown[i], figure.font, figure.color, row_text::Side::start,
                       layoutDirection());
    }
}

void FigureLine::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange) {
        m_laidOut.forget();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace velmora
