/*
 * Passes a placed table order on to whichever controllers the session holds: the ticket is asked
 * for first where the kitchen prints, then the kitchen display, the open tabs and the board are
 * told to fetch again. A lookup that finds nothing just skips its step.
 */
#include "velmora_restaurant/tables/state/table_order_follow_up.h"

#include "velmora_foundation/core/app/object_set.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/menu/state/order_pad_link.h"
#include "velmora_restaurant/printing/state/print_service.h"
#include "velmora_restaurant/tables/domain/table_order_result.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include <optional>

namespace velmora {

void followTableOrder(const ObjectSet& controllers, const TableOrderResult& result)
{
    KitchenController* kitchen = controllers.find<KitchenController>();
    TableBoardController* board = controllers.find<TableBoardController>();
    // Both the kitchen display and the board carry the kitchen mode; the later poll may know first.
    const bool printOnly = (kitchen && kitchen->printOnly()) || (board && board->board() && board->board()->printOnly);
    PrintService* printing = controllers.find<PrintService>();
    // Without an order id there is nothing to name to the printer, so the ticket is skipped while
    // the refreshes below still run.
    if (printOnly && !result.orderId.isEmpty() && printing) {
        const std::optional<int> round = result.joined ? std::optional(int(result.round)) : std::nullopt;
        printing->printKitchenLater(result.orderId, round);
    }
    if (kitchen)
        kitchen->refreshLater();
    if (const OrderPadLink* pad = controllers.find<OrderPadLink>(); pad && pad->refreshTabs)
        pad->refreshTabs();
    // A poll already running drops this refresh; the order then shows with a later poll.
    if (board)
        launchTask(board->refresh(), kTablesLogTag, board);
}

} // namespace velmora
