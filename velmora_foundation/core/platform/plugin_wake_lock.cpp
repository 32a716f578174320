/*
 * Passes a request to the system only when the wanted state changes; a refused one still counts as
 * wanted, so enable asks again only after disable has run.
 */
#include "velmora_foundation/core/platform/plugin_wake_lock.h"

#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/platform/native_wake_lock.h"

#include <QDebug>

namespace velmora {

PluginWakeLock::PluginWakeLock(QObject* parent) : QObject{parent} {}

PluginWakeLock::~PluginWakeLock()
{
    disable();
}

void PluginWakeLock::enable()
{
    if (!isWindowsApp() || m_wanted)
        return;
    m_wanted = true;
    if (!native::setDisplayRequired(true))
        qDebug().noquote() << "[alert] wake lock refused";
}

void PluginWakeLock::disable()
{
    // The test-run marker is not asked here, so a lock taken before it was set is still released.
    if (!m_wanted)
        return;
    m_wanted = false;
    native::setDisplayRequired(false);
}

} // namespace velmora
