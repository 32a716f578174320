#pragma once

#include "plugins/url_launcher_service.h"

namespace velmora {

// Hands addresses to the desktop's handlers (browser, mail, messaging, file viewers).
class UrlLauncherPlugin : public UrlLauncherService
{
public:
    UrlLauncherPlugin() = default;

    static void registerWithRegistrar(PluginRegistrar* registrar);

    bool launch(const QUrl& url) override;
};

} // namespace velmora
