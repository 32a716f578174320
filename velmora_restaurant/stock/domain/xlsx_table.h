#pragma once

#include "velmora_restaurant/stock/domain/inventory_import.h"

#include <QByteArray>

#include <optional>

namespace velmora {

// The first worksheet of a workbook, as far as it was read.
struct XlsxTable
{
    ImportTable rows;
    // More rows followed than were asked for: the table is not the whole sheet.
    bool cut{false};
    // The sheet expands to more cells or text than an import takes (maxXlsxCells, maxXlsxTextChars,
    // maxXlsxSharedStrings): reading stopped there and the rows are not the whole sheet.
    bool oversized{false};
    // The first sheet or the shared strings unpack to more than maxXlsxPartBytes: nothing was read.
    bool unpacksTooLarge{false};
};

// Reads the table of an .xlsx workbook: the worksheet with the lowest number, its cells at their
// columns (shared strings, inline strings, and values as the workbook stored them), rows without
// any text dropped. None when the bytes are not a readable workbook.
//
// A workbook is outside input, read whole in memory, so the reading is bounded: no part of the
// archive is inflated beyond `maxXlsxPartBytes` (then `unpacksTooLarge`: refused at once when the
// archive says the part is larger, else counted on what comes out), a part declaring a DTD is
// refused, cells beyond column XFD are dropped, and reading stops once `maxRows` rows are kept and
// another follows (then `cut`). A few kilobytes may still name one long shared string in thousands
// of cells, or a cell in the last column of every row: what the rows expand to is bounded too (then
// `oversized`). It takes time: callers run it off the UI thread. Built into the workbook reader's
// library with QuaZip, not into the application: the application reaches it through
// openWorkbookReader (workbook_reader.h).
std::optional<XlsxTable> xlsxToTable(const QByteArray& bytes, qsizetype maxRows);

// The most that one part of a workbook may inflate to; a real sheet of the import's size holds a
// small fraction of it.
inline constexpr qint64 maxXlsxPartBytes = 32 * 1024 * 1024;
// The most cells the rows read may hold, empty ones before the last text of a row included: a
// table of the import's 500 rows stays far below it, a row reaching column XFD in every row does not.
inline constexpr qint64 maxXlsxCells = 100'000;
// The most text the rows read may hold, each cell counted in full (a shared string as often as cells
// show it), and the most that one cell may hold.
inline constexpr qint64 maxXlsxTextChars = 1'000'000;
// The most shared strings a workbook may hold.
inline constexpr qint64 maxXlsxSharedStrings = 200'000;
// The last column a spreadsheet has (XFD), 0-based.
inline constexpr int maxXlsxColumn = 16383;

// The 0-based column of a cell reference ("A1" 0, "AB3" 27); -1 when it does not begin with a
// capital letter or lies beyond column XFD.
int xlsxColumn(QStringView reference);

} // namespace velmora
