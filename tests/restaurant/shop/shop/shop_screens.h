#pragma once

#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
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

    // Answers `state` from now on and refreshes.
    bool reload(const QJsonObject& state)
    {
        server.on("GET", "/organizations/{id}/operations", FakeResponse::json(state));
        auto refreshing = start(shop.refresh());
        return QTest::qWaitFor([&] { return refreshing->done; }, 8000);
    }
};

} // namespace velmora::test
