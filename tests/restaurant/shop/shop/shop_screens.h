#pragma once

#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/shop_controller.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace velmora::test {

// The language and theme of a screen test.
struct Themed
{
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    explicit Themed(const QString& code, VmBrightness brightness = VmBrightness::light) : locale{code}
    {
        theme.forceBrightness(brightness);
    }
};

inline QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The shop controller of one restaurant against the fake platform, which answers `state` and
// today's figures until a test changes them.
struct ShopRig : PlatformRig
{
    ShopApi api{client};
    ShopController shop{api, std::chrono::hours(1)};

    explicit ShopRig(const QJsonObject& state = {}, const QJsonObject& today = {}) : PlatformRig(fastTiming())
    {
        signIn();
        server.on("GET", "/organizations/{id}/operations", FakeResponse::json(state));
        server.on("GET", "/organizations/{id}/today", FakeResponse::json(today));
    }

    static ApiClient::Timing fastTiming()
    {
        ApiClient::Timing timing;
        timing.requestTimeout = std::chrono::seconds(3);
        timing.readRetryDelays = {std::chrono::milliseconds(5), std::chrono::milliseconds(5)};
        return timing;
    }

    // Starts the controller and waits for its first state.
    bool load()
    {
        shop.start("r-1");
        return QTest::qWaitFor([this] { return shop.state().has_value() && !shop.refreshing(); }, 8000);
    }

    // Keeps the shop's state on the fake platform from now on: reads answer it, and each operation
    // written changes it. A test edits the returned state as another device would.
    std::shared_ptr<QJsonObject> keepState(const QJsonObject& state)
    {
        auto held = std::make_shared<QJsonObject>(state);
        server.on("GET", "/organizations/{id}/operations",
                  [held](const RecordedRequest&) { return FakeResponse::json(*held); });
        server.on("PUT", "/organizations/{id}/operations/{op}", [held](const RecordedRequest& request) {
            const QJsonObject body = request.object();
            // The auto-accept rules are the body itself; every other operation sets its members.
            if (request.params.value("op") == u"auto-accept") {
                held->insert("autoAccept", body);
            } else {
                for (auto it = body.begin(); it != body.end(); ++it)
                    held->insert(it.key(), it.value());
            }
            return FakeResponse::json(*held);
        });
        return held;
    }

    // Answers `state` from now on and refreshes.
    bool reload(const QJsonObject& state)
    {
        server.on("GET", "/organizations/{id}/operations", FakeResponse::json(state));
        auto refreshing = start(shop.refresh());
        return QTest::qWaitFor([&] { return refreshing->done; }, 8000);
    }
};

// A page over a loaded shop whose state the fake platform keeps, opened on a navigator.
struct ShopPageRig
{
    Themed themed;
    ShopRig rig;
    std::shared_ptr<QJsonObject> held;
    QWidget* base{new QWidget};
    Navigator navigator{base};

    ShopPageRig(const QJsonObject& state, const QString& code, VmBrightness brightness)
        : themed(code, brightness), held(rig.keepState(state))
    {
        if (!rig.load())
            qWarning("the shop did not load");
    }

    // Pushes `page` over the base view and shows the navigator at `size`.
    void open(QWidget* page, QSize size)
    {
        Navigator::push(base, page);
        navigator.resize(size);
        navigator.show();
        Notice::resetTestHooks();
    }
};

} // namespace velmora::test
