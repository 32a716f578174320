#include "plugins/url_launcher_plugin.h"

#include <QDesktopServices>

#include <memory>

namespace velmora {

void UrlLauncherPlugin::registerWithRegistrar(PluginRegistrar* registrar)
{
    if (registrar)
        registrar->registerService(std::make_unique<UrlLauncherPlugin>());
}

bool UrlLauncherPlugin::launch(const QUrl& url)
{
    // An empty or malformed address has no handler; don't let the desktop guess one.
    if (!url.isValid() || url.isEmpty() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace velmora
