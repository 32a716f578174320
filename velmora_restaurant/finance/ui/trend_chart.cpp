#include "velmora_restaurant/finance/ui/trend_chart.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr int kTrendLabelGap = 4;
// Between the top label's ink and the top grid line under it.
constexpr qreal kTopLabelGap = 4;
// The card's colour kept around the net line where it crosses a bar: the navy reads on the card,
// not on the red.
constexpr qreal kLineGap = 2.5;
constexpr qreal kLineWidth = 2;
constexpr qreal kDotRadius = 2.5;

// A bar with only its two upper corners rounded; a bar too thin to show them is a plain rectangle
// (a year of days is drawn without the cost of hundreds of curves).
void fillBar(QPainter& painter, const QRectF& bar, qreal radius)
{
    if (std::min({radius, bar.width() / 2, bar.height()}) < 1)
        painter.drawRect(bar);
    else
        painter.drawPath(charts::topRoundedBar(bar, radius));
}

} // namespace

TrendChart::TrendChart(const QString& semanticLabel, QWidget* parent) : QWidget{parent}
{
    setLayoutDirection(Qt::LeftToRight);
    setAccessibleName(semanticLabel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TrendChart::set(QStringList labels, QList<qint64> sales, std::optional<charts::NetDays> net, QString topLabel,
                     const QString& languageCode)
{
    const bool sameFigures = m_sales == sales && m_net == net && m_topLabel == topLabel;
    const bool sameText = m_labels == labels && m_language == languageCode;
    m_labels = std::move(labels);
    m_sales = std::move(sales);
    m_net = std::move(net);
    m_topLabel = std::move(topLabel);
    if (m_language != languageCode) {
        m_language = languageCode;
        m_drawn.reset();
        updateGeometry();
    }
    if (!sameFigures || !sameText)
        update();
}

QSize TrendChart::sizeHint() const
{
    return minimumSizeHint() + QSize(200, 0);
}

QSize TrendChart::minimumSizeHint() const
{
    const QFontMetrics metrics(WidgetStyle::sizedFont(m_language, 10, QFont::Normal));
    return QSize(60, drawingHeight + kTrendLabelGap + metrics.height());
}

TrendChart::Look TrendChart::currentLook() const
{
    const VmColors& colors = vm(this);
    return Look{m_sales, m_net, m_topLabel, colors.outlineVariant, colors.textMuted, colors.chartNavy};
}

QColor TrendChart::lineColor() const
{
    return vm(this).chartNavy;
}

void TrendChart::draw(const Look& look, QSize size)
{
    ++m_drawings;
    const qreal ratio = devicePixelRatioF();
    m_drawing = QPixmap(size * ratio);
    m_drawing.setDevicePixelRatio(ratio);
    m_drawing.fill(Qt::transparent);
    QPainter painter(&m_drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = WidgetStyle::sizedFont(m_language, 10, QFont::Normal);
    const QFontMetricsF metrics(font);
    // The top label's ink starts a point below the drawing's top, and the plot below its ink: the
    // grid line never crosses the amount, whatever the script's height.
    const QRectF ink = look.topLabel.isEmpty() ? QRectF() : metrics.tightBoundingRect(look.topLabel);
    const qreal baseline = 1 - ink.top();
    const qreal top = std::max(charts::trendTop, std::ceil(baseline + ink.bottom() + kTopLabelGap));
    const charts::TrendGeometry geometry = charts::trendGeometry(look.sales, look.net, QSizeF(size), top);
    painter.setPen(QPen(look.grid, 1));
    for (const qreal y : geometry.gridY)
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    painter.setPen(look.label);
    painter.setFont(font);
    // A painter reads alignments in the application's direction, not the chart's: the corners and
    // the first and last days keep their sides by absolute alignments, the texts their own reading.
    painter.drawText(QRectF(0, baseline - metrics.ascent(), size.width(), metrics.height()),
                     Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop, look.topLabel);
    QPainterPath line;
    if (!geometry.line.isEmpty()) {
        line.moveTo(geometry.line.first());
        for (qsizetype i = 1; i < geometry.line.size(); ++i)
            line.lineTo(geometry.line[i]);
    }
    // The bars on a layer of their own, cleared along the line and around its dots, so that the card
    // shows between the line and a bar it crosses; the grid under the bars stays whole.
    QImage bars(m_drawing.size(), QImage::Format_ARGB32_Premultiplied);
    bars.setDevicePixelRatio(ratio);
    bars.fill(Qt::transparent);
    QPainter barPainter(&bars);
    barPainter.setRenderHint(QPainter::Antialiasing);
    barPainter.setPen(Qt::NoPen);
    barPainter.setBrush(charts::accentRed);
    for (const QRectF& bar : geometry.bars)
        fillBar(barPainter, bar, 3);
    if (!line.isEmpty()) {
        barPainter.setCompositionMode(QPainter::CompositionMode_Clear);
        barPainter.strokePath(line,
                              QPen(Qt::black, kLineWidth + 2 * kLineGap, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (geometry.dots) {
            barPainter.setBrush(Qt::black);
            for (const QPointF& point : geometry.line)
                barPainter.drawEllipse(point, kDotRadius + kLineGap, kDotRadius + kLineGap);
        }
    }
    barPainter.end();
    painter.drawImage(QPointF(0, 0), bars);
    if (line.isEmpty())
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(look.line, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    if (geometry.dots) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.line);
        for (const QPointF& point : geometry.line)
            painter.drawEllipse(point, kDotRadius, kDotRadius);
    }
}

void TrendChart::paintEvent(QPaintEvent*)
{
    const QSize size(width(), drawingHeight);
    const Look look = currentLook();
    if (!m_drawn || *m_drawn != look || m_drawing.deviceIndependentSize().toSize() != size) {
        draw(look, size);
        m_drawn = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawing);
    m_labelRects.clear();
    if (m_labels.isEmpty())
        return;
    painter.setPen(look.label);
    painter.setFont(WidgetStyle::sizedFont(m_language, 10, QFont::Normal));
    const QRectF line(0, drawingHeight + kTrendLabelGap, width(), height() - drawingHeight - kTrendLabelGap);
    QRectF first;
    QRectF last;
    painter.drawText(line, Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop, m_labels.first(), &first);
    painter.drawText(line, Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop, m_labels.last(), &last);
    m_labelRects = {first, last};
}

} // namespace velmora
