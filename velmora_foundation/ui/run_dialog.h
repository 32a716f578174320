#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

class QDialog;

namespace velmora {

// Opens `dialog` window-modally without a nested event loop and completes with its result code
// when it finishes; QDialog::Rejected when the dialog is destroyed before it answers. The caller
// keeps ownership (a dialog with Qt::WA_DeleteOnClose deletes itself).
QCoro::Task<int> runDialog(QDialog* dialog);

// The same for a dialog that a tap outside it leaves: a press on its parent's window calls `tapped`
// (for most dialogs, reject()), and that window takes no other input meanwhile (OutsideTapCover).
// Without a parent it is runDialog.
QCoro::Task<int> runDialogLeftOutside(QDialog* dialog, std::function<void()> tapped);

} // namespace velmora
