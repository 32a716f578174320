/*
 * Draws a bar per value and a line of labels below, both spread evenly over the widget's width.
 * set() stores the figures and asks for a repaint; barRect() and barColor() work out each bar from
 * the stored values, and paintEvent() draws from them. Painting also records where the labels
 * landed, so labelRects() is current only after a paint.
 */
#include "velmora_restaurant/finance/ui/simple_bars.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"

#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

constexpr qreal kBarsLabelGap = 2;

} // namespace

SimpleBars::SimpleBars(const QString& semanticLabel, QWidget* parent) : QWidget{parent}
{
    setLayoutDirection(Qt::LeftToRight);
    setAccessibleName(semanticLabel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SimpleBars::set(QList<qint64> values, QStringList labels, const QString& languageCode)
{
    // Unchanged figures cost no repaint.
    if (m_values == values && m_labels == labels && m_language == languageCode)
        return;
    m_values = std::move(values);
    m_labels = std::move(labels);
    if (m_language != languageCode) {
        m_language = languageCode;
        updateGeometry();
    }
    update();
}

QSize SimpleBars::sizeHint() const
{
    return minimumSizeHint() + QSize(200, 0);
}

QSize SimpleBars::minimumSizeHint() const
{
    const QFontMetrics metrics(WidgetStyle::sizedFont(m_language, 10, QFont::Normal));
    // Labels side by side (a week of whole Arabic day names) each get a share as wide as the
    // widest; one between unlabelled bars may overflow its share.
    int widest = 0;
    bool sideBySide = false;
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i].isEmpty())
            continue;
        widest = std::max(widest, metrics.horizontalAdvance(m_labels[i]));
        // True as soon as two neighbouring labels both have text.
        sideBySide = sideBySide || (i > 0 && !m_labels[i - 1].isEmpty());
    }
    // Seven day names whose widest takes 40 need 7 * (40 + 4) = 308; with gaps between the labels
    // only the minimum of 40 applies.
    const int labels = sideBySide ? int(m_labels.size()) * (widest + 4) : 0;
    return QSize(std::max(40, labels), int(charts::barArea + kBarsLabelGap) + metrics.height());
}

QRectF SimpleBars::barRect(int index) const
{
    const QList<qreal> heights = charts::barHeights(m_values);
    if (index < 0 || index >= heights.size())
        return {};
    const qreal slot = qreal(width()) / qreal(heights.size());
    const qreal h = heights[index];
    // One point is left free on each side of the bar: ten bars in a width of 200 get slots of 20,
    // so bar 1 starts at 21 and is 18 wide. With very many bars the width stops at 0.5 rather than
    // going negative.
    return QRectF(index * slot + 1, charts::barArea - h, std::max(slot - 2, 0.5), h);
}

QColor SimpleBars::barColor(int index) const
{
    return charts::barPeaks(m_values).value(index) ? charts::brandYellow : charts::accentRed;
}

void SimpleBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_values.size(); ++i) {
        painter.fillPath(charts::topRoundedBar(barRect(i), 2), barColor(i));
    }
    m_labelRects.clear();
    if (m_labels.isEmpty())
        return;
    const QFont font = WidgetStyle::sizedFont(m_language, 10, QFont::Normal);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(vm(this).textMuted);
    const qreal share = qreal(width()) / qreal(m_labels.size());
    const qreal top = charts::barArea + kBarsLabelGap;
    for (int i = 0; i < m_labels.size(); ++i) {
        // Labels may overflow their share a little (a two-digit hour under a thin bar, its
        // neighbours unlabelled): they are centred on it and cut only where they would leave the
        // chart or meet a neighbour's label.
        const qreal centre = i * share + share / 2;
        // value() gives an empty string outside the list, so the first and last labels have no
        // neighbour on their outer side.
        const bool crowded = !m_labels.value(i - 1).isEmpty() || !m_labels.value(i + 1).isEmpty();
        const qreal wanted = crowded ? share : std::max(share, metrics.horizontalAdvance(m_labels[i]));
        // Twice the distance to the nearer edge keeps the centred text inside. With 24 labels in
        // 240, a 14 wide label gets only 10 at index 0 (centre 5), but its full 14 at index 1
        // (centre 15).
        const qreal room = std::min(wanted, 2 * std::min(centre, width() - centre));
        const QString text = metrics.elidedText(m_labels[i], Qt::ElideRight, room);
        QRectF drawn;
        painter.drawText(QRectF(centre - room / 2, top, room, metrics.height()), Qt::AlignCenter, text, &drawn);
        if (!text.isEmpty())
            m_labelRects.append(drawn);
    }
}

} // namespace velmora
