#include "velmora_restaurant/finance/ui/sales_bars.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr qreal kBarGap = 1.5;
constexpr qreal kBarCorner = 3;

} // namespace

class SalesBars::Bar : public QWidget
{
public:
    Bar(int height, QWidget* parent) : QWidget{parent}, m_height{height}
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    int barHeight() const { return m_height; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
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
        painter.fillPath(path, QColor::fromRgba(barColor));
    }

private:
    int m_height;
};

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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_row = new QWidget(this);
    m_row->setFixedHeight(chartHeight);
    m_row->installEventFilter(this);
    column->addWidget(m_row);

    qint64 best = 0;
    for (const SalesReport::Period& period : periods)
        best = std::max(best, period.salesMinor);
    m_bars.reserve(periods.size());
    for (qsizetype i = 0; i < periods.size(); ++i) {
        auto* bar = new Bar(barHeight(periods[i].salesMinor, best), m_row);
        bar->setObjectName(QStringLiteral("reports-bar-%1").arg(i));
        bar->setAccessibleName(dayText(periods[i].start) + QStringLiteral(": ") +
                               money(languageCode, periods[i].salesMinor));
        m_bars.append(bar);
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
    if (!periods.isEmpty()) {
        axis->addWidget(small(dayText(periods.first().start), "reports-axis-first"));
        axis->addStretch(1);
        if (weekly) {
            QLabel* note = small(sales_texts::mondayNote.pick(languageCode), "reports-axis-note");
            note->setLayoutDirection(layoutDirection());
            axis->addWidget(note);
            axis->addStretch(1);
        }
        axis->addWidget(small(dayText(periods.last().start), "reports-axis-last"));
    }
    column->addLayout(axis);
}

bool SalesBars::eventFilter(QObject* watched, QEvent* event)
{
    // The bars follow the row's width.
    if (watched == m_row && event->type() == QEvent::Resize)
        placeBars();
    return QWidget::eventFilter(watched, event);
}

void SalesBars::placeBars()
{
    if (m_bars.isEmpty())
        return;
    const qreal slot = qreal(m_row->width()) / qreal(m_bars.size());
    // Narrow slots (a year of days) keep at least one pixel of bar.
    const qreal gap = std::min(kBarGap, slot / 4);
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        Bar* bar = m_bars[i];
        const int left = int(std::round(slot * qreal(i) + gap));
        const int right = int(std::round(slot * qreal(i + 1) - gap));
        const int height = bar->barHeight();
        bar->setGeometry(left, chartHeight - height, std::max(1, right - left), height);
    }
}

} // namespace velmora
