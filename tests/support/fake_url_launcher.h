#pragma once

#include "plugins/url_launcher_service.h"

#include <QList>
#include <QTimer>
#include <QUrl>

namespace velmora::test {

// The URL-launcher plug-in for tests: it keeps every address it was asked to open and answers as
// `accepts` and `givesUp` say.
class FakeUrlLauncher final : public UrlLauncherService
{
public:
    QList<QUrl> launched;
    bool accepts{true};
    // The handler starts, then gives up (a browser that refuses to run): the watched launch
    // answers false from the event loop.
    bool givesUp{false};

    bool launch(const QUrl& url) override
    {
        launched.append(url);
        return accepts;
    }
    void launchWatched(const QUrl& url, Launched done) override
    {
        const bool took = launch(url);
        if (!givesUp) {
            done(took);
            return;
        }
        QTimer::singleShot(0, [done = std::move(done)] { done(false); });
    }
};

} // namespace velmora::test
