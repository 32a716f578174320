#pragma once

#include "engine/plugin_registry.h"

#include <QUrl>

namespace velmora {

// Opens web pages, messaging links and local files with the system's handler.
class UrlLauncherService : public PluginService
{
public:
    static constexpr const char* pluginName = "velmora_url_launcher";

    // False when no handler accepted the address.
    virtual bool launch(const QUrl& url) = 0;
};

} // namespace velmora
