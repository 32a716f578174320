#pragma once

// The workbook reader's own library (velmora_workbook), opened beside the program at the first
// workbook brought to an import: it alone links QuaZip and the zlib under it, which nothing else of
// the program uses. velmora_workbook.def names its export for Windows.

#include "velmora_foundation/core/platform/program_library_entry.h"

#ifdef __cplusplus
extern "C" {
#endif

// xlsxToTable (xlsx_table.h) of the QByteArray at `bytes`: 1 with the velmora::XlsxTable at `table`
// filled, 0 when the bytes are no readable workbook. Any thread.
VELMORA_LIBRARY_ENTRY int VelmoraWorkbookReadTable(const void* bytes, long long maxRows, void* table);

#ifdef __cplusplus
} // extern "C"

namespace velmora::workbook_module {
// The library's base name; the system's prefix and suffix are added on loading.
inline constexpr const char* libraryName = "velmora_workbook";
inline constexpr const char* readEntry = "VelmoraWorkbookReadTable";
} // namespace velmora::workbook_module
#endif
