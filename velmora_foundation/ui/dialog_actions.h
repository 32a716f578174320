#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;

namespace velmora {

// The row at the foot of a small dialog: Cancel and OK as text buttons at the end of the line,
// keyed for tests, rejecting and accepting the dialog.
QHBoxLayout* dialogActions(QDialog* dialog, const QString& cancelText, const char* cancelKey, const QString& okText,
                           const char* okKey);

} // namespace velmora
