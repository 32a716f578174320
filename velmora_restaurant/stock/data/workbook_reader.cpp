/*
 * Looks up the workbook library's entry by name at run time and wraps it in a std::function; a
 * failed lookup gives an empty one, which callers must test before calling.
 */
#include "velmora_restaurant/stock/data/workbook_reader.h"

#include "velmora_foundation/core/platform/program_library.h"
#include "velmora_restaurant/stock/data/workbook_module.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"

namespace velmora {

QString workbookLibraryPath()
{
    return ProgramLibrary::path(workbook_module::libraryName);
}

WorkbookReader openWorkbookReader(const QString& libraryPath)
{
    using Read = int (*)(const void*, long long, void*);
    const auto read = ProgramLibrary::entryAs<Read>(libraryPath, workbook_module::readEntry, kStockLogTag);
    if (!read)
        return {};
    // The entry takes untyped pointers, so both sides must agree on QByteArray and XlsxTable; the
    // table counts only after a nonzero answer.
    return [read](const QByteArray& bytes, qsizetype maxRows) -> std::optional<XlsxTable> {
        XlsxTable table;
        if (!read(&bytes, static_cast<long long>(maxRows), &table))
            return std::nullopt;
        return table;
    };
}

} // namespace velmora
