#pragma once

#include "velmora_restaurant/tables/domain/board_table.h"

#include <QJsonObject>
#include <QList>

namespace velmora {

// The live table board: every dine-in table with its requests and running orders.
struct TableBoard
{
    QList<BoardTable> tables;
    // Waiters want ready alerts.
    bool notifyWaiters{true};
    // The kitchen works from printed tickets.
    bool printOnly{false};

    // Throws JsonReadError when "tables" is not a list of readable tables.
    static TableBoard fromJson(const QJsonObject& json);

    friend bool operator==(const TableBoard&, const TableBoard&) = default;
};

} // namespace velmora
