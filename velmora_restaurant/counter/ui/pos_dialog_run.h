#pragma once

#include <qcoro/qcorotask.h>

class QDialog;

namespace velmora {

// Shows `dialog` without a nested event loop, completes when it closes, and deletes it after.
QCoro::Task<> runPosDialogToEnd(QDialog* dialog);

} // namespace velmora
