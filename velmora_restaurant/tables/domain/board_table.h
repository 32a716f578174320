#pragma once

#include "velmora_restaurant/tables/domain/board_order.h"
#include "velmora_restaurant/tables/domain/table_status.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace velmora {

// One dine-in table on the table board.
struct BoardTable
{
    QString id;
    // What guests and staff call the table.
    QString label;
    // Read by the tables page's rule: a reserved table is reserved on the board too.
    TableStatus status{TableStatus::empty};
    // A guest has called a waiter.
    bool waiterRequested{false};
    QList<BoardOrder> orders;

    // Throws JsonReadError when a member holds another JSON type than the board allows.
    static BoardTable fromJson(const QJsonObject& json);

    friend bool operator==(const BoardTable&, const BoardTable&) = default;
};

} // namespace velmora
