#pragma once

#include <qcoro/qcorotask.h>

class QDialog;

namespace velmora {

// Opens `dialog` window-modally without a nested event loop and completes with its result code
// when it finishes; QDialog::Rejected when the dialog is destroyed before it answers. The caller
// keeps ownership (a dialog with Qt::WA_DeleteOnClose deletes itself).
QCoro::Task<int> runDialog(QDialog* dialog);

} // namespace velmora
