#pragma once

#include "tests/auth/core/auth_rig.h"
#include "tests/restaurant/shell/session/fast_home_services.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/quiet_alert_platform.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/shell/ui/home_screen.h"

#include <QCursor>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>

#include <memory>

namespace velmora::test {

inline const QDateTime kHomeNow = QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);

inline QJsonObject restaurantJson(const QString& id, const QString& name, const QStringList& roles = {},
                                  const QString& frenchName = {})
{
    QJsonObject json{{"id", id},
                     {"displayName", name},
                     {"kind", "RESTAURANT"},
                     {"status", "ACTIVE"},
                     {"myRoles", QJsonArray::fromStringList(roles)}};
    if (!frenchName.isEmpty())
        json.insert("displayNameI18n", QJsonObject{{"fr", frenchName}});
    return json;
}

inline QJsonObject orderJson(const QString& id, const QString& number, const QString& status,
                             qint64 totalMinor = 250000)
{
    return {{"id", id},
            {"number", number},
            {"type", "PICKUP"},
            {"status", status},
            {"totalMinor", totalMinor},
            {"placedAt", kHomeNow.addSecs(-20).toString(Qt::ISODate)},
            {"respondBy", kHomeNow.addSecs(280).toString(Qt::ISODate)}};
}

// A ready delivery the platform found no driver for: the restaurant is asked to deliver it itself.
inline QJsonObject ownDeliveryAskJson(const QString& id, const QString& number)
{
    QJsonObject order = orderJson(id, number, "READY");
    order["type"] = "DELIVERY";
    order["ownDeliveryAsk"] = true;
    return order;
}

// A signed-in home against the fake platform: the user's restaurants, their live orders, the
// heartbeat and the shop, with short periods and a manual clock.
struct HomeRig : AuthRig
{
    MemoryPreferences prefs;
    LocaleController locale;
    RestaurantSelection selection;
    HomeApis apis{client, store};
    QuietAlertPlatform alerts;
    ManualClock homeClock{kHomeNow};
    OrdersController::Timing ordersTiming{std::chrono::milliseconds(40), std::chrono::milliseconds(120)};
    // Where the counter keeps its operations; empty: no counter.
    QString dataFolder;
    // A loaded machine under the sanitizers may answer the plan late: the board waits for it as
    // long as for any answer.
    std::chrono::milliseconds stripsWait{std::chrono::seconds(15)};
    // How long the loads for other tabs may wait for the first page; by default they do not wait.
    std::chrono::milliseconds firstPageWait{0};
    // How long a tab left waits before its page rests.
    std::chrono::milliseconds pageRest{HomeTiming{}.pageRest};
    std::unique_ptr<HomeScreen> home;

    // Building a whole home takes the UI thread for seconds on a loaded machine under the
    // sanitizers, and the bound on a request runs meanwhile: its first polls would fail as
    // unanswered and wait a whole period for the next try.
    static ApiClient::Timing homeTiming()
    {
        ApiClient::Timing timing = fastTiming();
        timing.requestTimeout = std::chrono::seconds(15);
        return timing;
    }

    explicit HomeRig(const QString& language = QStringLiteral("en"), std::optional<QString> selected = std::nullopt)
        : AuthRig(std::make_shared<MemoryBackend>(), homeTiming()), locale(language),
          selection(prefs, std::move(selected))
    {
        QVERIFY(storeSession(Tokens{"a1", "r1"}, Profile{{"id", "u1"}, {"phone", kOwnerPhone}}));
        setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"))});
        server.on("GET", "/organizations/{id}/orders", FakeResponse::json(QJsonArray{}));
        server.on("GET", "/organizations/{id}/menu", FakeResponse::json(QJsonObject{{"categories", QJsonArray{}}}));
        server.on("GET", "/organizations/{id}/menu/manage",
                  FakeResponse::json(QJsonArray{QJsonObject{{"id", "m-1"}, {"category", "Plats"}, {"name", "كسكس"}}}));
        server.on("GET", "/item-types", FakeResponse::json(QJsonArray{}));
        server.on(
            "POST", "/organizations/{id}/heartbeat",
            FakeResponse::json(QJsonObject{{"serverTime", kHomeNow.toString(Qt::ISODate)}, {"heartbeatSeconds", 5}}));
        server.on("GET", "/organizations/{id}/inventory", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        server.on("GET", "/organizations/{id}/stock/materials",
                  FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        server.on("GET", "/organizations/{id}/stock/summary", FakeResponse::json(QJsonObject{}));
        server.on("GET", "/organizations/{id}/stock/settings", FakeResponse::json(QJsonObject{}));
        server.on("GET", "/organizations/{id}/operations", FakeResponse::json(QJsonObject{{"acceptingOrders", true}}));
        server.on("GET", "/organizations/{id}/today",
                  FakeResponse::json(QJsonObject{
                      {"salesMinor", 1845000}, {"ordersCount", 23}, {"avgPrepMinutes", 14}, {"rating", 4.6}}));
    }

    // The home goes first; the polls it left on their way then land before the client goes, and the
    // waiters of a shared poll, resumed through the event queue, end before the program does.
    ~HomeRig()
    {
        home.reset();
        const bool landed = waitUntilIdle(client, 5000);
        Q_UNUSED(landed);
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    void setRestaurants(const QJsonArray& restaurants)
    {
        server.on("GET", "/organizations/mine", FakeResponse::json(restaurants));
    }
    void setOrders(const QJsonArray& orders)
    {
        server.on("GET", "/organizations/{id}/orders", FakeResponse::json(orders));
    }
    // A counter with `menu` to sell, no open tabs, holds or shift (the counter needs `dataFolder`).
    void serveCounter(const QJsonArray& menu = {})
    {
        server.on("GET", "/organizations/{id}/pos/orders", FakeResponse::json(QJsonArray{}));
        server.on("GET", "/organizations/{id}/pos/menu", FakeResponse::json(menu));
        server.on("GET", "/organizations/{id}/pos/holds", FakeResponse::json(QJsonArray{}));
        server.on("GET", "/organizations/{id}/pos/shifts/current", FakeResponse::json(QJsonObject{}));
    }

    HomeServices services()
    {
        HomeServices made = fastHomeServices(apis.set, alerts.platform(), prefs, homeClock, ordersTiming);
        made.dataFolder = dataFolder;
        made.timing.stripsWait = stripsWait;
        made.timing.firstPageWait = firstPageWait;
        made.timing.pageRest = pageRest;
        return made;
    }

    // The home in a window at the screen's corner; the pointer rests at `pointer` (by default off the
    // window) while it opens.
    HomeScreen& open(QSize size = {1400, 900}, QPoint pointer = {-100, -100})
    {
        QCursor::setPos(pointer);
        home = std::make_unique<HomeScreen>(controller(), locale, selection, services());
        home->resize(size);
        home->move(0, 0);
        home->show();
        return *home;
    }

    bool known()
    {
        // The home rebuilds for what it heard on the next turn of the event loop.
        return QTest::qWaitFor([&] { return home->restaurantKnown() && home->pagesShown() && !home->rebuildPending(); },
                               15000);
    }
};

// The home of a screen test: in a language, with its direction, and in a light or dark theme.
struct ThemedHomeRig : HomeRig
{
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    ThemedHomeRig(const QString& language, VmBrightness brightness) : HomeRig(language)
    {
        theme.forceBrightness(brightness);
    }
};

} // namespace velmora::test
