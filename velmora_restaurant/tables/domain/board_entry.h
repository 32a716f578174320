#pragma once

#include "velmora_restaurant/tables/domain/board_order.h"
#include "velmora_restaurant/tables/domain/board_table.h"

namespace velmora {

// An order of the table board together with the table it runs at.
struct BoardEntry
{
    BoardOrder order;
    BoardTable table;

    friend bool operator==(const BoardEntry&, const BoardEntry&) = default;
};

} // namespace velmora
