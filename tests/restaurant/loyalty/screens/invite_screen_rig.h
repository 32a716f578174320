/*
 * Gives the invite page tests a ready page whose requests are answered by a fake platform. The rig
 * signs in and registers the invite and stats answers on construction; a test may replace them
 * before it calls open(), which only shows the page, or loaded(), which also runs the controller's
 * refresh. The page, the controller and the API client are the real ones, so a click travels
 * through all of them to the fake server.
 */
#pragma once

#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/loyalty/data/invite_api.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_page.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

namespace velmora::test {

// Answers are registered under the {org} pattern, while recorded requests are looked up by the
// concrete path, hence both kWelcomeRoute and kWelcomePath.
inline const QString kInviteRoute = QStringLiteral("/organizations/{org}/invite");
inline const QString kInviteStatsRoute = kInviteRoute + QStringLiteral("/stats");
inline const QString kWelcomeRoute = kInviteRoute + QStringLiteral("/welcome-message");
inline const QString kWelcomePath = QStringLiteral("/organizations/org_1/invite/welcome-message");
inline const QString kInviteLink = QStringLiteral("https://velmora.app/i/AB12CD?src=qr");

// A reward of 0 and the default welcome become JSON null, meaning none is set; 50000 minor units
// show as 500 DA. The link stays the same whatever the code.
inline QJsonObject inviteJson(qint64 reward = 0, const QJsonValue& welcome = QJsonValue(),
                              const QString& code = QStringLiteral("AB12CD"))
{
    return QJsonObject{{"code", code},
                       {"url", kInviteLink},
                       {"displayUrl", "velmora.app/i/AB12CD"},
                       {"welcomeMessage", welcome},
                       {"welcomeDefaults", QJsonObject{{"ar", QString::fromUtf8("مرحباً بك في Velmora!")},
                                                       {"fr", QString::fromUtf8("Bienvenue sur Velmora !")},
                                                       {"en", "Welcome to Velmora!"}}},
                       {"reward", reward > 0 ? QJsonValue(QJsonObject{{"amountMinor", reward}}) : QJsonValue()}};
}

// The invite page of a restaurant named "A & <B>" in a language and theme, over the fake platform
// and the real client.
struct InviteScreenRig
{
    // Order matters: each member uses ones declared above it, and destruction runs the other way.
    ThemedScreen themed;
    PlatformRig rig{ApiClient::Timing{std::chrono::seconds(10), std::chrono::seconds(10), {}}};
    InviteApi api{rig.client};
    InviteController controller{api, QStringLiteral("org_1")};
    std::unique_ptr<InvitePage> page;

    explicit InviteScreenRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                             const QJsonObject& info = inviteJson())
        : themed{code, brightness}
    {
        rig.signIn();
        server().on("GET", kInviteRoute, FakeResponse::json(info));
        server().on("GET", kInviteStatsRoute,
                    FakeResponse::json(QJsonObject{{"scanned", 1284}, {"registered", 312}, {"ordered", 97}}));
    }
    ~InviteScreenRig()
    {
        // The page goes first, as it uses the controller; then requests still under way finish
        // while the client and controller exist.
        page.reset();
        settle();
    }

    FakePlatform& server() { return rig.server; }

    InvitePage& open(QSize size = QSize(1366, 768))
    {
        page = std::make_unique<InvitePage>(controller, themed.locale, [] { return QStringLiteral("A & <B>"); });
        page->resize(size);
        page->show();
        return *page;
    }
    // Opens the page and loads it; false when the code did not come.
    bool loaded(QSize size = QSize(1366, 768))
    {
        open(size);
        auto refreshing = start(controller.refresh());
        // The refresh also ends as done when it fails, so the presence of the info decides the
        // result.
        return QTest::qWaitFor([&refreshing] { return refreshing->done; }, 10000) && controller.info().has_value();
    }
    // What a screen started lands before the client goes.
    void settle()
    {
        // Running into the five-second limit does not fail the test.
        const bool landed = waitUntilIdle(rig.client, 5000);
        Q_UNUSED(landed);
    }
};

inline void click(const QWidget* root, const QString& key)
{
    // A missing button fails the test but returns from this helper only; the caller's next lines
    // still run.
    auto* button = find<QAbstractButton>(root, key);
    QVERIFY2(button, qPrintable(key));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace velmora::test
