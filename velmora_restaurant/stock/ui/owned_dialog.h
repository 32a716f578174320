#pragma once

#include "velmora_foundation/ui/run_dialog.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace velmora {

// Runs a dialog made for one showing to its end, then lets it go.
template <class D> QCoro::Task<> runOwned(QPointer<D> dialog)
{
    auto running = runDialog(dialog);
    co_await std::move(running);
    if (dialog)
        dialog->deleteLater();
}

} // namespace velmora
