#pragma once

#include "velmora_restaurant/stock/domain/xlsx_table.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// Reads a workbook's table as xlsxToTable does. Any thread; takes time.
using WorkbookReader = std::function<std::optional<XlsxTable>(const QByteArray& bytes, qsizetype maxRows)>;

// Where the workbook reader's library lies: beside the program.
QString workbookLibraryPath();

// The workbook reader from its own library at `libraryPath`, opened on the first call and kept
// loaded for the rest of the run; empty when it cannot be opened (said once in the log), and the
// import then says that workbooks cannot be read here.
WorkbookReader openWorkbookReader(const QString& libraryPath = workbookLibraryPath());

} // namespace velmora
