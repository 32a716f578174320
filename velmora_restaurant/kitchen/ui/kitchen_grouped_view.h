#pragma once

#include "velmora_restaurant/kitchen/domain/grouped_item.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace velmora {

class KitchenStrings;

// The grouped view of the kitchen display: every dish still to make, summed over the tickets that
// want it, the most wanted first, with the numbers of those tickets. It only shows.
class KitchenGroupedView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenGroupedView)

public:
    // The ticket numbers a row names; it counts the others.
    static constexpr qsizetype numbersShownAtMost = 24;

    explicit KitchenGroupedView(QWidget* parent = nullptr);

    // Made again only when the rows, the language or the theme changed.
    void show(const QList<GroupedItem>& rows, const KitchenStrings& strings, bool rebuildAll);

private:
    QVBoxLayout* m_list{nullptr};
    std::optional<QList<GroupedItem>> m_shown;
    QString m_language;
};

} // namespace velmora
