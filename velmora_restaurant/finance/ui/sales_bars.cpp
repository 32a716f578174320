/*
 * Draws a bar chart of sales per period and describes it to assistive technology. The constructor
 * turns the periods into parallel lists of heights and spoken labels, fixed from then on;
 * horizontal places are worked out anew in barRect() from the row's current width, so a resize
 * needs no stored state. An event filter on the row paints the bars in place of the row's own
 * painting. The accessible objects read the same barRect() and barLabel(), so what is announced
 * matches what is painted.
 */
#include "velmora_restaurant/finance/ui/sales_bars.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr qreal kBarGap = 1.5;
constexpr qreal kBarCorner = 3;

constexpr const char* kRowKey = "reports-bars-row";

// One bar as assistive technology reads it: its start and amount, where it stands on screen.
class BarAccessible : public QAccessibleInterface
{
public:
    BarAccessible(const SalesBars* bars, QWidget* row, int index) : m_bars{bars}, m_row{row}, m_index{index} {}

    // Both pointers are guarded and clear themselves when their widget dies; from then on the bar
    // reports itself invalid, and text() and rect() answer empty.
    bool isValid() const override { return m_bars && m_row && m_index < m_bars->count(); }
    // A bar is no QObject, so Qt cannot drop its interface when some object is destroyed;
    // ~BarsAccessible() has to do it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_row ? m_row->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_row); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? m_bars->barLabel(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // barRect() is in the row's coordinates, so the row, not the chart, maps it to the screen.
        const QRect bar = m_bars->barRect(m_index);
        return QRect(m_row->mapToGlobal(bar.topLeft()), bar.size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_row || !m_row->isVisible();
        return state;
    }

private:
    QPointer<const SalesBars> m_bars;
    QPointer<QWidget> m_row;
    int m_index;
};

// The row of bars: a chart whose children are its bars, made as they are asked for and kept.
class BarsAccessible : public QAccessibleWidget
{
public:
    BarsAccessible(QWidget* row, const SalesBars* bars) : QAccessibleWidget{row, QAccessible::Chart}, m_bars{bars} {}
    ~BarsAccessible() override
    {
        // registerAccessibleInterface() handed the bars to Qt's cache, so they are removed through
        // their ids and not with delete.
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return m_bars ? m_bars->count() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills the list up to `index`, so a position in m_children is always that bar's number:
        // asking for bar 4 first registers bars 0 to 4, and asking again returns the same
        // interface.
        while (m_children.size() <= index) {
            auto* made = new BarAccessible(m_bars, widget(), int(m_children.size()));
            m_children.append(QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(m_children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (qsizetype i = 0; i < m_children.size(); ++i) {
            if (QAccessible::accessibleInterface(m_children[i]) == child)
                return int(i);
        }
        return -1;
    }

private:
    QPointer<const SalesBars> m_bars;
    mutable QList<QAccessible::Id> m_children;
};

// The factory Qt calls with objects of any kind. Both the name and the parent's type are tested,
// since the row itself is a plain QWidget; a null answer leaves the object to other factories.
QAccessibleInterface* barsAccessible(const QString&, QObject* object)
{
    auto* row = qobject_cast<QWidget*>(object);
    if (!row || row->objectName() != QLatin1String(kRowKey))
        return nullptr;
    if (const auto* bars = qobject_cast<const SalesBars*>(row->parentWidget()))
        return new BarsAccessible(row, bars);
    return nullptr;
}

} // namespace

// Scales to the chart's height, clamps to 2..120 and cuts the fraction off: with a best of 200000,
// sales of 50000 give 120 * 0.25 = 30, and sales of 1000 give 0.6, raised to 2. A best of zero,
// when nothing was sold, gives 2 without dividing.
int SalesBars::barHeight(qint64 salesMinor, qint64 maxMinor)
{
    if (maxMinor <= 0)
        return minBarHeight;
    // In floating point: the product of two large amounts could pass 64 bits.
    const double share = double(chartHeight) * double(salesMinor) / double(maxMinor);
    return int(std::clamp(share, double(minBarHeight), double(chartHeight)));
}

SalesBars::SalesBars(const QList<SalesReport::Period>& periods, bool weekly, const QString& languageCode,
                     QWidget* parent)
    : QWidget{parent}
{
    setObjectName(QStringLiteral("reports-bars"));
    // Time runs left to right, in Arabic too.
    setLayoutDirection(Qt::LeftToRight);
    QVBoxLayout* column = flushColumn(this, 6);
    // The row paints every bar at once: a widget per bar cost a painter each and grew with the
    // days. Assistive technology finds each bar as a child of the row.
    static const bool readable = [] {
        QAccessible::installFactory(&barsAccessible);
        return true;
    }();
    Q_UNUSED(readable);
    m_row = new QWidget(this);
    m_row->setObjectName(QString::fromLatin1(kRowKey));
    m_row->setFixedHeight(chartHeight);
    m_row->installEventFilter(this);
    column->addWidget(m_row);

    // The best period must be known before any height can be worked out, hence two passes.
    qint64 best = 0;
    for (const SalesReport::Period& period : periods)
        best = std::max(best, period.salesMinor);
    m_heights.reserve(periods.size());
    m_labels.reserve(periods.size());
    for (const SalesReport::Period& period : periods) {
        m_heights.append(barHeight(period.salesMinor, best));
        m_labels.append(dayText(period.start) + QStringLiteral(": ") + money(languageCode, period.salesMinor));
    }

    const VmColors& colors = vm(this);
    auto* axis = new QHBoxLayout;
    axis->setContentsMargins(0, 0, 0, 0);
    axis->setSpacing(8);
    const auto small = [&](const QString& text, const char* key) {
        QLabel* label = WidgetStyle::label(this, key);
        label->setWordWrap(false);
        label->setText(text);
        WidgetStyle::setTextStyle(label, colors.textMuted, languageCode, VmTextRole::labelSmall);
        return label;
    };
    // Without periods there is no first or last one: both label pointers stay null, which
    // labelRects() tests. A single period has its start written at both ends.
    if (!periods.isEmpty()) {
        m_firstLabel = small(dayText(periods.first().start), "reports-axis-first");
        axis->addWidget(m_firstLabel);
        axis->addStretch(1);
        if (weekly) {
            QLabel* note = small(sales_texts::mondayNote.pick(languageCode), "reports-axis-note");
            note->setLayoutDirection(layoutDirection());
            axis->addWidget(note);
            axis->addStretch(1);
        }
        m_lastLabel = small(dayText(periods.last().start), "reports-axis-last");
        axis->addWidget(m_lastLabel);
    }
    column->addLayout(axis);
}

bool SalesBars::eventFilter(QObject* watched, QEvent* event)
{
    // The row paints the bars, at its width of the moment.
    if (watched == m_row && event->type() == QEvent::Paint) {
        paintBars(static_cast<QPaintEvent*>(event)->rect());
        // Returning true stops the event here, so the row's own paintEvent() does not run.
        // Painting on the row is allowed because this happens within its paint event.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Rounds both edges from the exact slot instead of adding up rounded widths, so errors do not pile
// up along the row. At 300 pixels, 7 bars have slots of 42.86: bar 0 spans 2 to 41, bar 1 spans 44
// to 84. With 365 bars the slot is 0.82 and the gap 0.21; bar 1 would span 1 to 1 and is widened
// to one pixel. `index` must be below count().
QRect SalesBars::barRect(int index) const
{
    const qreal slot = qreal(m_row->width()) / qreal(m_heights.size());
    // Narrow slots (a year of days) keep at least one pixel of bar.
    const qreal gap = std::min(kBarGap, slot / 4);
    const int left = int(std::round(slot * qreal(index) + gap));
    const int right = int(std::round(slot * qreal(index + 1) - gap));
    const int height = m_heights[index];
    return QRect(left, chartHeight - height, std::max(1, right - left), height);
}

void SalesBars::paintBars(const QRect& area)
{
    QPainter painter(m_row);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = QColor::fromRgba(barColor);
    for (int i = 0; i < count(); ++i) {
        const QRect bar = barRect(i);
        if (!area.intersects(bar))
            continue;
        // A bar too narrow to show its rounding (a year of days) is a plain rectangle, the
        // cheapest thing to fill.
        if (bar.width() < 2 * kBarCorner) {
            painter.fillRect(bar, color);
            continue;
        }
        const QRectF box = bar;
        // The curve may not exceed half the bar: one of the minimum height 2 gets a corner of 1
        // instead of 3.
        const qreal corner = std::min({kBarCorner, box.width() / 2, box.height() / 2});
        // The two top corners rounded, the bottom square on the axis.
        QPainterPath path;
        path.moveTo(box.bottomLeft());
        path.lineTo(box.left(), box.top() + corner);
        path.quadTo(box.topLeft(), QPointF(box.left() + corner, box.top()));
        path.lineTo(box.right() - corner, box.top());
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + corner));
        path.lineTo(box.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, color);
    }
}

QList<QRectF> SalesBars::labelRects() const
{
    if (!m_firstLabel || !m_lastLabel)
        return {};
    return {QRectF(m_firstLabel->geometry()), QRectF(m_lastLabel->geometry())};
}

} // namespace velmora
