// The workbook reader's library's one entry: the first worksheet of a workbook, read with QuaZip.
#include "velmora_restaurant/stock/data/workbook_module.h"

#include "velmora_restaurant/stock/domain/xlsx_table.h"

extern "C" int VelmoraWorkbookReadTable(const void* bytes, long long maxRows, void* table)
{
    try {
        std::optional<velmora::XlsxTable> read =
            velmora::xlsxToTable(*static_cast<const QByteArray*>(bytes), qsizetype(maxRows));
        if (!read)
            return 0;
        *static_cast<velmora::XlsxTable*>(table) = std::move(*read);
        return 1;
    } catch (...) {
        // Nothing may leave the library: a workbook that breaks the reader is no readable one.
        return 0;
    }
}
