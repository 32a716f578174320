// Fuzzes the kitchen display's records as read from the platform's JSON: the tickets answer with its
// settings, one ticket, one line, a station's item and the kitchen's load, and the columns worked
// out from a ticket's lines.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/kitchen/domain/kitchen_line.h"
#include "velmora_restaurant/kitchen/domain/kitchen_load.h"
#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"
#include "velmora_restaurant/kitchen/domain/kitchen_tickets.h"
#include "velmora_restaurant/kitchen/domain/station_item.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    for (const QJsonObject& record : fuzz::recordsOf(fuzz::answerOf(data, size))) {
        fuzz::refusable([&] {
            for (const KitchenTicket& ticket : KitchenTickets::fromJson(record).tickets) {
                (void)ticket.hasAdditions();
                (void)columnOfLines(ticket.lines);
            }
        });
        fuzz::refusable([&] {
            const KitchenTicket ticket = KitchenTicket::fromJson(record);
            (void)ticket.sameApartFromWait(ticket);
        });
        fuzz::refusable([&] { (void)KitchenLine::fromJson(record); });
        fuzz::refusable([&] { (void)StationItem::fromJson(record); });
        fuzz::refusable([&] { (void)KitchenLoad::fromJson(record); });
    }
    return 0;
}
