// Fuzzes the materials stock's records as read from the platform's JSON: materials and their list,
// movements, counts, settings, suppliers, purchases and their details, statements and debts,
// recipes, rules, combo links, the import's preview, the estimate with what it works out, the
// reorder plan, the report with its CSV file, the overview and the old per-item stock.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/stock/domain/combo_info.h"
#include "velmora_restaurant/stock/domain/consume_rule.h"
#include "velmora_restaurant/stock/domain/cost_item.h"
#include "velmora_restaurant/stock/domain/count_row.h"
#include "velmora_restaurant/stock/domain/estimate.h"
#include "velmora_restaurant/stock/domain/import_preview.h"
#include "velmora_restaurant/stock/domain/legacy_stock.h"
#include "velmora_restaurant/stock/domain/movement.h"
#include "velmora_restaurant/stock/domain/payables.h"
#include "velmora_restaurant/stock/domain/purchase_detail.h"
#include "velmora_restaurant/stock/domain/purchase_row.h"
#include "velmora_restaurant/stock/domain/recipe_item.h"
#include "velmora_restaurant/stock/domain/reorder_plan.h"
#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/domain/stock_material_list.h"
#include "velmora_restaurant/stock/domain/stock_overview.h"
#include "velmora_restaurant/stock/domain/stock_csv.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/domain/stock_report.h"
#include "velmora_restaurant/stock/domain/stock_settings.h"
#include "velmora_restaurant/stock/domain/supplier.h"
#include "velmora_restaurant/stock/domain/supplier_statement.h"

// The fuzzing engine calls this once per input, and nothing is kept from one call to the next. The
// casts to void drop the results on purpose: no value is compared here, so the run exercises the
// readers and helpers only for faults while they work.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    // The same record goes to all the readers below, whichever one its fields suit, so a reader
    // also meets objects that lack its keys or hold other types under them.
    for (const QJsonObject& record : fuzz::recordsOf(fuzz::answerOf(data, size))) {
        // Formatting shares the lambda with the parse because it needs the parsed material: both
        // quantities are written with the unit from that same record, so odd numbers and odd units
        // are tried together. If fromJson throws, neither is formatted.
        fuzz::refusable([&] {
            const StockMaterial material = StockMaterial::fromJson(record);
            (void)formatQty(material.onHand, material.unit);
            (void)formatQty(material.minQty, material.unit);
        });
        fuzz::refusable([&] { (void)StockMaterialList::fromJson(record); });
        fuzz::refusable([&] { (void)Movement::fromJson(record); });
        fuzz::refusable([&] { (void)CountRow::fromJson(record); });
        fuzz::refusable([&] { (void)StockSettings::fromJson(record); });
        fuzz::refusable([&] { (void)Supplier::fromJson(record); });
        fuzz::refusable([&] { (void)PurchaseRow::fromJson(record); });
        fuzz::refusable([&] { (void)PurchaseDetail::fromJson(record); });
        fuzz::refusable([&] { (void)SupplierStatement::fromJson(record); });
        fuzz::refusable([&] { (void)Payables::fromJson(record); });
        fuzz::refusable([&] { (void)RecipeItem::fromJson(record); });
        fuzz::refusable([&] { (void)ConsumeRule::fromJson(record); });
        fuzz::refusable([&] { (void)CostItem::fromJson(record); });
        fuzz::refusable([&] { (void)ComboInfo::fromJson(record); });
        fuzz::refusable([&] { (void)ImportPreview::fromJson(record); });
        // Both helpers work on the estimate just parsed, so they see only values that fromJson let
        // through.
        fuzz::refusable([&] {
            const Estimate estimate = Estimate::fromJson(record);
            (void)estimateCoverage(estimate);
            (void)estimateNeedCount(estimate);
        });
        fuzz::refusable([&] { (void)ReorderPlan::fromJson(record); });
        // The report is taken through to its export: rows, then CSV text, then a file name built
        // from the report's own from and to. The lambda returns each label key unchanged, so no
        // translations are needed to build the rows.
        fuzz::refusable([&] {
            const StockReport report = StockReport::fromJson(record);
            (void)stockCsv(stockReportRows(report, [](const QString& key) { return key; }));
            (void)stockReportFileName(report.from, report.to);
        });
        fuzz::refusable([&] { (void)StockOverview::fromJson(record); });
        fuzz::refusable([&] { (void)LegacyOverview::fromJson(record); });
        fuzz::refusable([&] { (void)LegacyMigrated::fromJson(record); });
    }
    // Zero tells libFuzzer that the input was handled; a fault shows as a crash or a sanitizer
    // report, not through this value.
    return 0;
}
