#pragma once

#include "velmora_restaurant/tables/domain/board_order.h"
#include "velmora_restaurant/tables/ui/rounded_strip.h"

#include <QString>

namespace velmora {

struct VmColors;

// One order on a table's card (key "tb-order-" + number): its number, who placed it, its state and
// lines; for a customer's order waiting for acceptance, how long it has waited and, when the board
// can answer, accept and reject; mark ready and the ready alert's "Got it" when they apply.
class TableOrderRow : public RoundedStrip
{
    Q_OBJECT
    Q_DISABLE_COPY(TableOrderRow)

public:
    struct Input
    {
        BoardOrder order;
        QString tableLabel;
        QString language;
        // The user may mark this staff order ready (print-only kitchens).
        bool markReadyAllowed{false};
        bool alerting{false};
        // The board can accept and reject.
        bool canRespond{false};
        // Its acceptance or rejection runs.
        bool busy{false};
    };

    TableOrderRow(const Input& input, const VmColors& colors, QWidget* parent = nullptr);

signals:
    void acceptClicked();
    void rejectClicked();
    void markReadyClicked();
    void acknowledgeClicked();
};

} // namespace velmora
