#include "velmora_restaurant/finance/ui/trend_chart.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kTrendLabelGap = 4;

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
    const charts::TrendGeometry geometry = charts::trendGeometry(look.sales, look.net, QSizeF(size));
    painter.setPen(QPen(look.grid, 1));
    for (const qreal y : geometry.gridY)
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    painter.setPen(look.label);
    painter.setFont(WidgetStyle::sizedFont(m_language, 10, QFont::Normal));
    // A painter reads alignments in the application's direction, not the chart's: the corners and
    // the first and last days keep their sides by absolute alignments, the texts their own reading.
    painter.drawText(QRectF(0, -1, size.width(), 16), Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop, look.topLabel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(charts::accentRed);
    for (const QRectF& bar : geometry.bars)
        fillBar(painter, bar, 3);
    if (geometry.line.isEmpty())
        return;
    QPainterPath line;
    line.moveTo(geometry.line.first());
    for (qsizetype i = 1; i < geometry.line.size(); ++i)
        line.lineTo(geometry.line[i]);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(look.line, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    if (geometry.dots) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.line);
        for (const QPointF& point : geometry.line)
            painter.drawEllipse(point, 2.5, 2.5);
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
