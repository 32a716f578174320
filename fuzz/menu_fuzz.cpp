// Fuzzes the menu's records as read from the platform's JSON: an item with its sizes, option groups
// and options, the item types, the public menu's lookup, the stock per item, and the editor's
// availability windows and combo components read back from an item.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/menu/domain/draft_rows.h"
#include "velmora_restaurant/menu/domain/draft_window.h"
#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"
#include "velmora_restaurant/menu/domain/stock_item.h"
#include "velmora_restaurant/menu/domain/stock_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const QJsonValue answer = fuzz::answerOf(data, size);
    QList<MenuItem> items;
    for (const QJsonObject& record : fuzz::recordsOf(answer)) {
        fuzz::refusable([&] {
            const MenuItem item = MenuItem::fromJson(record);
            (void)item.minPriceMinor();
            items.append(item);
        });
        fuzz::refusable([&] { (void)MenuSize::fromJson(record); });
        fuzz::refusable([&] { (void)MenuGroup::fromJson(record); });
        fuzz::refusable([&] { (void)MenuOption::fromJson(record); });
        fuzz::refusable([&] { (void)ItemType::fromJson(record); });
        fuzz::refusable([&] { (void)MenuLookup::fromJson(record); });
        fuzz::refusable([&] { (void)StockItem::fromJson(record); });
        fuzz::refusable([&] { (void)StockList::fromJson(record); });
        // The editor reads an item's availability windows and combo components one by one.
        for (auto it = record.begin(); it != record.end(); ++it) {
            QJsonArray values = it.value().toArray();
            values.prepend(it.value());
            for (const QJsonValue& value : std::as_const(values)) {
                fuzz::refusable([&] { (void)DraftWindow::fromJson(value); });
                fuzz::refusable([&] { (void)DraftComponent::fromJson(value); });
            }
        }
    }
    (void)groupByCategory(items);
    return 0;
}
