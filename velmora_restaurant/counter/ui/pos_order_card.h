#pragma once

#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/tab_action.h"

#include <QFrame>

#include <functional>

namespace velmora {

// One order of the orders sheet: its title and status, its lines, total, what is still due, the
// time it was placed, and the buttons of the actions it offers, each keyed "act-" + action + "-" +
// the order's number.
class PosOrderCard : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(PosOrderCard)

public:
    PosOrderCard(const PosOrder& order, const QList<TabAction>& actions, const QString& languageCode,
                 std::function<void(TabAction)> onAction, QWidget* parent = nullptr);

    // The status text on its chip: warning for orders being prepared, success when ready, error
    // when cancelled, muted when completed.
    static QWidget* statusChip(const QString& status, const QString& languageCode);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora
