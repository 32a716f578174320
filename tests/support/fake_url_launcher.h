#pragma once

#include "plugins/url_launcher_service.h"

#include <QList>
#include <QUrl>

namespace velmora::test {

// The URL-launcher plug-in for tests: it keeps every address it was asked to open and answers as
// `accepts` says.
class FakeUrlLauncher final : public UrlLauncherService
{
public:
    QList<QUrl> launched;
    bool accepts{true};

    bool launch(const QUrl& url) override
    {
        launched.append(url);
        return accepts;
    }
};

} // namespace velmora::test
