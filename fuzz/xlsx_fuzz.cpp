// Fuzzes the workbook reader of the materials import: any bytes as an .xlsx file (a ZIP archive of
// XML parts), and the rows a read table gives the import.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"
#include "velmora_restaurant/stock/domain/xlsx_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::optional<XlsxTable> table = xlsxToTable(fuzz::bytesOf(data, size), 500);
    if (!table)
        return 0;
    (void)InventoryImport::tableToRows(table->rows);
    (void)InventoryImport::ignoredColumns(table->rows);
    (void)InventoryImport::tableText(table->rows);
    return 0;
}
