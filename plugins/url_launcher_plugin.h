#pragma once

#include "plugins/url_launcher_service.h"

#include <chrono>
#include <memory>

namespace velmora {

// Hands addresses to the desktop's handlers (browser, mail, messaging, file viewers).
class UrlLauncherPlugin : public UrlLauncherService
{
public:
    // How long a handler that has started is watched before it counts as having taken the address.
    static constexpr std::chrono::milliseconds watchedFor{8000};

    explicit UrlLauncherPlugin(std::chrono::milliseconds watch = watchedFor) : m_watch{watch} {}

    static void registerWithRegistrar(PluginRegistrar* registrar);

    bool launch(const QUrl& url) override;
    // Where the desktop opens addresses through xdg-open, runs it and watches it: an exit with an
    // error (no handler, or each browser it tried refused) is a failure, an exit without one or a
    // handler still running after the watch is a success. Elsewhere as launch().
    void launchWatched(const QUrl& url, Launched done) override;
    // The handlers started by launchWatched that have not ended yet.
    int handlersRunning() const { return *m_running; }

private:
    std::chrono::milliseconds m_watch;
    std::shared_ptr<int> m_running = std::make_shared<int>(0);
};

} // namespace velmora
