#pragma once

#include "engine/plugin_registry.h"

#include <QUrl>

#include <functional>

namespace velmora {

// Opens web pages, messaging links and local files with the system's handler.
class UrlLauncherService : public PluginService
{
public:
    static constexpr const char* pluginName = "velmora_url_launcher";

    // False when no handler accepted the address.
    virtual bool launch(const QUrl& url) = 0;

    // Opens the address and tells `done`, on the calling thread, whether a handler took it: false
    // at once when none could start, or a moment later when the one that started gave up (a
    // browser that refuses to run, as browsers do under the administrator's account). Without a
    // way to watch the handler, launch()'s answer at once.
    using Launched = std::function<void(bool opened)>;
    virtual void launchWatched(const QUrl& url, Launched done) { done(launch(url)); }
};

} // namespace velmora
