#pragma once

#include "tests/plans/onboarding/onboarding_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_map/ui/map_picker_page.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/ui/restaurant_onboarding.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <chrono>
#include <memory>

namespace velmora::test {

using namespace std::chrono_literals;

// The onboarding gate over the real onboarding API and the fake platform, in one language and
// brightness, with a clock that stands still. The platform knows no organization, proposes the
// catalogue, has no offer request and no stored location until a test says otherwise.
struct OnboardingRig
{
    PlatformRig platform{onboardingTiming()};
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};
    OnboardingApi api{platform.client};
    ManualClock clock;
    // The waits before a failed first load is tried again: by default not while a test runs.
    Backoff retry{10min, 10min};
    std::unique_ptr<RestaurantOnboarding> screen;
    int logouts = 0;

    explicit OnboardingRig(const QString& language = "en", VmBrightness brightness = VmBrightness::light)
        : locale(language)
    {
        theme.forceBrightness(brightness);
        platform.signIn();
        // The map's tiles and lookups go to the fake platform too.
        Env::apply(QStringLiteral(R"({"apiUrl": "%1"})").arg(platform.server.baseUrl()));
        orgs({});
        server().on("GET", "/plan-offers", FakeResponse::json(activeCatalog()));
        server().on("GET", "/organizations/{org}/offer-request",
                    FakeResponse::json(QJsonObject{{"enabled", true}, {"request", QJsonValue::Null}}));
        server().on("GET", "/organizations/{org}/delivery-settings",
                    FakeResponse::json(QJsonObject{{"mode", "NONE"}, {"location", QJsonValue::Null}}));
    }
    ~OnboardingRig()
    {
        screen.reset();
        Env::reset();
    }

    FakePlatform& server() { return platform.server; }
    // The requests whose path matches `pattern`, where "*" stands for one path segment.
    QList<RecordedRequest> sent(const QByteArray& method, const QString& pattern) const
    {
        const QRegularExpression path(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(pattern).replace("\\*", "[^/]+")));
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : platform.server.requests()) {
            if (r.method == method && path.match(r.path).hasMatch())
                found.append(r);
        }
        return found;
    }
    void orgs(const QJsonArray& list) { server().on("GET", "/organizations/mine", FakeResponse::json(list)); }

    RestaurantOnboarding& open(std::chrono::milliseconds poll = 10min, QSize size = {620, 1300})
    {
        screen = std::make_unique<RestaurantOnboarding>(
            std::make_unique<OnboardingController>(api, api.location(),
                                                   OnboardingController::Timing{poll, retry, &clock}),
            locale,
            [](QWidget* parent) {
                auto* home = new QLabel(QStringLiteral("home"), parent);
                home->setObjectName("test-home");
                return home;
            },
            [this] { ++logouts; });
        screen->resize(size);
        screen->show();
        return *screen;
    }

    template <class T = QWidget> T* find(const QString& key) const { return screen->findChild<T*>(key); }
    bool shown(const QString& key) const
    {
        const QWidget* widget = find(key);
        return widget && widget->isVisible();
    }
    void click(const QString& key) const
    {
        auto* widget = find(key);
        QVERIFY2(widget, qPrintable(key));
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // A top-level window (dialog or page) named `key` that is shown.
    static QWidget* window(const QString& key)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == key && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Taps the card of `code` and chooses it in its details.
    bool chooseOffer(const QString& code, QWidget* within = nullptr)
    {
        auto* card = (within ? within : screen.get())->findChild<QWidget*>("offer-card-" + code);
        if (!card)
            return false;
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
        if (!QTest::qWaitFor([] { return window("offer-details") != nullptr; }, 5000))
            return false;
        QTest::mouseClick(window("offer-details")->findChild<QPushButton*>("offer-choose"), Qt::LeftButton);
        return QTest::qWaitFor([] { return window("offer-details") == nullptr; }, 5000);
    }

    // Opens the map picker from `buttonKey` and confirms `place` there.
    bool pickPlace(const QString& buttonKey, const GeoPlace& place) { return pickPlace(find(buttonKey), place); }
    bool pickPlace(QWidget* button, const GeoPlace& place)
    {
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        if (!QTest::qWaitFor([] { return window("map-picker") != nullptr; }, 5000))
            return false;
        const QPointer<MapPickerPage> page = static_cast<MapPickerPage*>(window("map-picker"));
        emit page->confirmed(place);
        // The picker's caller gets the place once the page is gone.
        return QTest::qWaitFor([&page] { return page.isNull(); }, 5000);
    }
};

} // namespace velmora::test
