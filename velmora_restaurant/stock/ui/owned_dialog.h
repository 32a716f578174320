#pragma once

#include "velmora_foundation/ui/run_dialog.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

class StockController;

// Runs a dialog made for one showing to its end, then lets it go.
template <class D> QCoro::Task<> runOwned(QPointer<D> dialog)
{
    auto running = runDialog(dialog);
    co_await std::move(running);
    if (dialog)
        dialog->deleteLater();
}

// Makes a stock dialog for one showing, from the controller, the language, then `extra`, and runs it
// to its end; nothing without a controller.
template <class D, class... Extra>
QCoro::Task<> showOwned(QWidget* parent, StockController* controller, QString language, Extra... extra)
{
    if (!controller)
        co_return;
    QPointer<D> dialog = new D(*controller, std::move(language), std::move(extra)..., parent);
    co_await runOwned(dialog);
}

} // namespace velmora
