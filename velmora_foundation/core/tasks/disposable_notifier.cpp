/*
 * Puts one signal behind a flag that is set once and not cleared again here.
 */
#include "velmora_foundation/core/tasks/disposable_notifier.h"

namespace velmora {

DisposableNotifier::DisposableNotifier(QObject* parent) : QObject{parent} {}

DisposableNotifier::~DisposableNotifier() = default;

void DisposableNotifier::notify()
{
    if (!m_disposed)
        emit changed();
}

bool DisposableNotifier::stopNotifying()
{
    if (m_disposed)
        return false;
    m_disposed = true;
    // The null receiver and method act as wildcards: every connection to changed() goes, while
    // those to other signals, such as destroyed(), stay.
    disconnect(this, &DisposableNotifier::changed, nullptr, nullptr);
    return true;
}

} // namespace velmora
