#pragma once

#include "velmora_restaurant/tables/domain/dine_table.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

class TablesController;

// The key of the snackbars of the tables page.
inline constexpr const char* kTablesNoticeKey = "tables-notice";

// Prints one sticker per table, in the given order, through the browser's print page. Where this run
// cannot save or print files it only says printing is not available here; a code that cannot be drawn
// and a print page that cannot be opened each show their message.
QCoro::Task<> printStickers(QWidget* context, QString restaurantName, QList<DineTable> tables, QString language);

// Saves the PNG of the QR view keyed `captureKey` under the table's file name. Where this run cannot
// save files it only says downloads are not available here; no image, a cancelled dialog or a failed
// write show the failure.
QCoro::Task<> downloadTableQr(QWidget* context, QString captureKey, QString label, QString language);

// The add-table dialog, then the controller's action; a refusal shows its snackbar while the page
// is shown.
QCoro::Task<> addTableFrom(QWidget* context, QPointer<TablesController> controller, QString language);

// The question, then the replacement of the table's code; a failure shows the snackbar while the
// panel is shown. A success shows nothing: the reloaded board carries the new code.
QCoro::Task<> replaceTableCode(QWidget* context, QPointer<TablesController> controller, QString tableId,
                               QString language);

// The snackbar of the controller's error, then the error is cleared.
void showTablesError(QWidget* context, TablesController& controller, const QString& language);

} // namespace velmora
