#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

// "Keyboard shortcuts": the counter page's keys, one line each, and "Close". Finishes when the
// dialog closes. Test key: "pos-shortcuts"; its lines "pos-shortcut-line".
QCoro::Task<> showShortcutsHelp(QWidget* context, QString language);

} // namespace velmora
