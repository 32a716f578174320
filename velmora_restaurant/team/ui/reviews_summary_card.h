#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/team/domain/review_summary.h"

#include <QList>
#include <QString>

class QLabel;

namespace velmora {

class StarsRow;

// The figures above the reviews: the average with one decimal ("—" without one) over its stars and
// the count, beside five bars from 5 stars down to 1, each filled to its share of the count (empty
// when there is no review).
class ReviewsSummaryCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(ReviewsSummaryCard)

public:
    // A bar of the distribution: its share as drawn.
    class Bar;

    explicit ReviewsSummaryCard(QWidget* parent = nullptr);

    void display(const ReviewSummary& summary, const QString& language);
    // The filled share of the bar of `stars` stars, 0 to 1.
    double share(int stars) const;

private:
    QLabel* m_average{nullptr};
    StarsRow* m_stars{nullptr};
    QLabel* m_count{nullptr};
    QList<QLabel*> m_starLabels;
    QList<Bar*> m_bars;
    QList<QLabel*> m_counts;
};

} // namespace velmora
