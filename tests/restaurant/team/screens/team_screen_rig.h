/*
 * Gives team screen tests one object that holds a themed screen, a signed-in fake platform and the
 * two team APIs on its client. A test registers answers through the server, shows a screen built
 * on these APIs, presses its buttons by key and then settles. The rig does not settle by itself,
 * so a test calls it before the rig leaves scope.
 */
#pragma once

#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/team/data/reviews_api.h"
#include "velmora_restaurant/team/data/staff_api.h"

#include <QAbstractButton>
#include <QNetworkReply>
#include <QtTest>

namespace velmora::test {

inline const QString kTeamOrg = QStringLiteral("org_1");
inline const QString kStaffRoute = QStringLiteral("/organizations/{org}/staff");
inline const QString kStaffPath = QStringLiteral("/organizations/org_1/staff");

inline QJsonObject staffJson(const QString& id, const QString& role, const QJsonValue& name, bool hasPin = true,
                             bool locked = false)
{
    // The phone ends in the last five characters of the id, so "user_00012" gives "+213555000012";
    // a shorter id goes in whole.
    return {{"userId", id},     {"phone", "+2135550" + id.right(5)},
            {"fullName", name}, {"role", role},
            {"hasPin", hasPin}, {"pinLocked", locked}};
}

// A team screen in a language and theme over the fake platform and the real client.
struct TeamScreenRig
{
    ThemedScreen themed;
    PlatformRig rig{ApiClient::Timing{std::chrono::seconds(10), std::chrono::seconds(10), {}}};
    // Must stay declared after the rig, whose client and store it is built from.
    StaffApi staffApi{rig.client, rig.store};
    ReviewsApi reviewsApi{rig.client};

    explicit TeamScreenRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}
    {
        rig.signIn();
    }

    FakePlatform& server() { return rig.server; }
    // What a screen started lands before the client goes.
    void settle()
    {
        const bool landed = waitUntilIdle(rig.client, 5000);
        Q_UNUSED(landed);
    }
};

inline void click(const QWidget* root, const QString& key)
{
    auto* button = find<QAbstractButton>(root, key);
    // On a missing button this returns from the helper only; the calling test runs on, already
    // marked as failed.
    QVERIFY2(button, qPrintable(key));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace velmora::test
