// Fuzzes the delimited tables of the materials import: the bytes of a CSV, TSV or text file decoded
// and split into rows, the same bytes as text pasted into the import (UTF-16, lone surrogates and
// all), and the rows each table gives the import.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"

#include <cstring>

namespace {

void judge(const QString& text)
{
    using velmora::InventoryImport;
    const velmora::ImportTable table = InventoryImport::parseDelimited(text);
    if (!table.isEmpty())
        (void)InventoryImport::mapHeaders(table.first());
    (void)InventoryImport::tableToRows(table);
    (void)InventoryImport::ignoredColumns(table);
    (void)InventoryImport::tableText(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    if (const std::optional<QString> file = InventoryImport::decodeText(fuzz::bytesOf(data, size)))
        judge(*file);
    QString pasted(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(pasted.data(), data, size / 2 * sizeof(QChar));
    judge(pasted);
    return 0;
}
