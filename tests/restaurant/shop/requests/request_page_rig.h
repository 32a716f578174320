#pragma once

#include "tests/restaurant/shop/requests/requests_test_kit.h"
#include "tests/support/drain_events.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QJsonObject>
#include <QPushButton>
#include <QString>
#include <QtTest>

#include <memory>

namespace velmora::test {

// A signed-in platform whose `route` first answers `first`, the shop API over it, and the page
// under test shown at 1366x768 in the given language and brightness.
template <class Page> struct RequestPageRig
{
    ThemedScreen themed;
    PlatformRig platform{shortTiming()};
    ShopApi api{platform.client};
    std::unique_ptr<Page> page;

    RequestPageRig(const QString& route, const QJsonObject& first, const QString& code, VmBrightness brightness)
        : themed{code, brightness}
    {
        Notice::resetTestHooks();
        platform.signIn();
        server().on("GET", route, FakeResponse::json(first));
    }
    ~RequestPageRig()
    {
        // What the page let go (its dialogs, its answers) goes before the client.
        page.reset();
        drainPostedEvents();
    }
    FakePlatform& server() { return platform.server; }
    Page& show(std::unique_ptr<Page> made)
    {
        page = std::move(made);
        page->resize(1366, 768);
        page->show();
        return *page;
    }
    bool shows(const char* key) const { return visibleIn(page.get(), QString::fromLatin1(key)); }
    QPushButton* button(const char* key) const { return find<QPushButton>(page.get(), QString::fromLatin1(key)); }
};

} // namespace velmora::test
