/*
 * Draws the review figures: an average with stars and a count on one side, five bars on the other.
 * The constructor lays out empty widgets and display() fills them, so it can be called again with
 * new figures or another language without rebuilding anything. The star labels, bars and counts
 * sit in three parallel lists in which index 0 is 5 stars and index 4 is 1 star; display() and
 * share() both rely on that order.
 */
#include "velmora_restaurant/team/ui/reviews_summary_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/l10n/reviews_texts.h"
#include "velmora_restaurant/team/ui/stars_row.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QColor kBarColor(0xFD, 0xC2, 0x18);
constexpr int kBarHeight = 8;

} // namespace

// A rounded track with a filled part over it. It keeps the share it was given, so share() reports
// the exact figure even where the painted part is widened.
class ReviewsSummaryCard::Bar : public QWidget
{
public:
    explicit Bar(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(kBarHeight);
        setMinimumWidth(60);
    }
    double share() const { return m_share; }
    void setShare(double share, const QColor& track)
    {
        // Skips the repaint when nothing differs. The track colour counts too, so a theme change
        // redraws a bar whose share stayed the same.
        if (share == m_share && track == m_track)
            return;
        m_share = share;
        m_track = track;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Half the height gives fully round ends: 4 for a bar 8 high.
        const qreal radius = height() / 2.0;
        painter.setBrush(m_track);
        painter.drawRoundedRect(rect(), radius, radius);
        // An empty share leaves the bare track; without this return the minimum width below would
        // paint a dot for no reviews.
        if (m_share <= 0)
            return;
        QRectF filled(rect());
        // The filled part is never narrower than the bar is high, so its round ends keep their
        // shape. At 200 wide and 8 high, a share of 0.25 fills 50, while 0.01 would give 2 and is
        // drawn as 8.
        filled.setWidth(std::max<qreal>(height(), width() * m_share));
        // The bar fills from the start of the line.
        if (layoutDirection() == Qt::RightToLeft)
            filled.moveRight(width());
        painter.setBrush(kBarColor);
        painter.drawRoundedRect(filled, radius, radius);
    }

private:
    double m_share{0};
    QColor m_track;
};

ReviewsSummaryCard::ReviewsSummaryCard(QWidget* parent)
    : VmCard(nullptr, QMargins(16, 16, 16, 16), std::nullopt, 1, parent)
{
    setObjectName(QStringLiteral("reviews-summary"));
    auto* body = new QWidget;
    QHBoxLayout* row = flushRow(body, 24);

    auto* averageBlock = new QWidget(body);
    QVBoxLayout* averageColumn = flushColumn(averageBlock, 6);
    m_average = WidgetStyle::label(averageBlock, "reviews-average");
    m_average->setWordWrap(false);
    m_average->setAlignment(Qt::AlignCenter);
    averageColumn->addWidget(m_average, 0, Qt::AlignHCenter);
    m_stars = new StarsRow(0, 18, averageBlock);
    m_stars->setObjectName(QStringLiteral("reviews-average-stars"));
    averageColumn->addWidget(m_stars, 0, Qt::AlignHCenter);
    m_count = WidgetStyle::label(averageBlock, "reviews-count");
    m_count->setWordWrap(false);
    averageColumn->addWidget(m_count, 0, Qt::AlignHCenter);
    averageColumn->addStretch(1);
    row->addWidget(averageBlock);

    auto* distribution = new QWidget(body);
    auto* grid = new QGridLayout(distribution);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    for (int stars = 5; stars >= 1; --stars) {
        const int line = 5 - stars;
        QLabel* starLabel = WidgetStyle::label(distribution);
        starLabel->setWordWrap(false);
        auto* bar = new Bar(distribution);
        bar->setObjectName(QStringLiteral("reviews-bar-%1").arg(stars));
        QLabel* count = WidgetStyle::label(distribution);
        count->setObjectName(QStringLiteral("reviews-bar-count-%1").arg(stars));
        count->setWordWrap(false);
        grid->addWidget(starLabel, line, 0);
        grid->addWidget(bar, line, 1, Qt::AlignVCenter);
        grid->addWidget(count, line, 2);
        m_starLabels.append(starLabel);
        m_bars.append(bar);
        m_counts.append(count);
    }
    // The bars' column takes the spare width, and the labels on both sides keep to their texts.
    grid->setColumnStretch(1, 1);
    row->addWidget(distribution, 1);
    setChild(body);
}

// Colours are read from the theme on each call, so the card must be displayed again after a theme
// change.
void ReviewsSummaryCard::display(const ReviewSummary& summary, const QString& language)
{
    const VmColors& colors = vm(this);
    setStyledText(m_average,
                  summary.average ? ltrIsolate(QString::number(*summary.average, 'f', 1)) : QStringLiteral("—"),
                  colors.text, language, VmTextRole::displayMedium, true);
    // Without an average the dash stands alone: the stars are hidden and set to 0, so no earlier
    // value stays in them.
    WidgetStyle::setVisible(m_stars, summary.average.has_value());
    m_stars->setValue(summary.average.value_or(0));
    setStyledText(m_count,
                  reviews_texts::count.pick(language) + QStringLiteral(": ") +
                      ltrIsolate(QString::number(summary.count)),
                  colors.textMuted, language, VmTextRole::bodySmall);
    for (int line = 0; line < 5; ++line) {
        const int stars = 5 - line;
        const int reviews = summary.withStars(stars);
        setStyledText(m_starLabels[line], ltrIsolate(QString::number(stars)), colors.text, language,
                      VmTextRole::bodySmall);
        // The share is of all reviews, not of the longest bar: 3 of 12 fills 0.25. The test for a
        // positive count avoids dividing by zero, the conversion to double avoids whole-number
        // division, and the clamp keeps the bar within its track if the figures disagree.
        m_bars[line]->setShare(summary.count > 0 ? std::clamp(double(reviews) / summary.count, 0.0, 1.0) : 0.0,
                               colors.outlineVariant);
        setStyledText(m_counts[line], ltrIsolate(QString::number(reviews)), colors.textMuted, language,
                      VmTextRole::bodySmall);
    }
}

// Uses the same mapping as display(): 5 stars is bar 0, 1 star is bar 4. A number outside 1 to 5
// returns 0 instead of reaching past the list, and before the first display() the bars hold 0.
double ReviewsSummaryCard::share(int stars) const
{
    return stars >= 1 && stars <= 5 ? m_bars[5 - stars]->share() : 0;
}

} // namespace velmora
