#pragma once

#include "velmora_restaurant/finance/domain/sales_exports.h"

#include <QString>

class QWidget;

namespace velmora {

// The sales page's two exports of the report on screen, each ending with a short message in the
// window of `anchor` (or silently): the CSV file through the save dialog, the printable page
// through the browser.
namespace sales_export {

// The transient message's key, for tests.
inline constexpr const char* noticeKey = "reports-export-notice";

// The labels in `languageCode`; the period column named after `group`.
SalesExportLabels labels(const QString& languageCode, const QString& group);

// Saves "velmora-sales-{from}_{to}.csv": "File downloaded." once written, "Could not download the
// file." when it could not be; a cancelled dialog says nothing.
void saveCsv(QWidget* anchor, const SalesReport& report, const QString& languageCode);
// Opens the printable page in the browser; says so only when it could not.
void openPrintable(QWidget* anchor, const SalesReport& report, const QString& languageCode, const QString& restaurant);

} // namespace sales_export

} // namespace velmora
