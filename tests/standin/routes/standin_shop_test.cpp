// The stand-in's shop must answer the real shop client the way the platform does: its answers
// decode, each operation changes the state, a pause and a busy mode run out by themselves.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tools/standin/standin_orders.h"
#include "tools/standin/standin_shop.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

// The stand-in's orders and shop routes on the fake platform; every signed-in caller is the demo
// restaurant's owner.
struct Rig : PlatformRig
{
    standin::StandinOrders orders;
    standin::StandinShop shop;
    ShopApi api{client};

    Rig() : PlatformRig(ApiClient::Timing{})
    {
        const auto owner = [](const QByteArray& authorization) {
            return authorization.isEmpty() ? QString() : QStringLiteral("u-owner");
        };
        orders.install(server, owner);
        shop.install(server, owner, orders);
        signIn();
    }

    template <class T> std::shared_ptr<Outcome<T>> await(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        if (!QTest::qWaitFor([&] { return outcome->done; }, 10000))
            qWarning("the stand-in did not answer");
        return outcome;
    }
};

} // namespace

class StandinShopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operationsChangeTheState()
    {
        Rig rig;
        auto state = rig.await(rig.api.shop(kRestaurant));
        QVERIFY(state->value);
        QVERIFY(state->value->acceptingOrders);
        QCOMPARE(state->value->openingHours.size(), 2);
        QVERIFY(!state->value->pause && !state->value->rush);

        auto paused = rig.await(rig.api.pause(kRestaurant, 30, PauseReason::noStock));
        QVERIFY(paused->value && paused->value->pause);
        QCOMPARE(paused->value->blockedBy, QStringLiteral("PAUSED"));
        const qint64 left = QDateTime::currentDateTimeUtc().secsTo(paused->value->pause->until);
        QVERIFY2(left > 29 * 60 && left <= 30 * 60, qPrintable(QString::number(left)));
        // The pause runs out by itself.
        const QJsonObject later = rig.shop.stateJson(kRestaurant, QDateTime::currentDateTimeUtc().addSecs(31 * 60));
        QVERIFY(later.value("pause").isNull());
        QVERIFY(later.value("blockedBy") != QJsonValue("PAUSED"));

        auto rush = rig.await(rig.api.setRush(kRestaurant, 15, 60));
        QVERIFY(rush->value && rush->value->rush);
        QCOMPARE(rush->value->rush->extraMinutes, 15);
        auto calm = rig.await(rig.api.setRush(kRestaurant, 0, 120));
        QVERIFY(calm->value && !calm->value->rush);

        auto off = rig.await(rig.api.setAccepting(kRestaurant, false));
        QVERIFY(off->value);
        QCOMPARE(off->value->blockedBy, QStringLiteral("SWITCHED_OFF"));
        QVERIFY(!off->value->acceptingOrders);

        const QString today = QDateTime::currentDateTimeUtc().addSecs(3600).date().toString(Qt::ISODate);
        rig.await(rig.api.setAccepting(kRestaurant, true));
        auto closed =
            rig.await(rig.api.setClosures(kRestaurant, {Closure{today, today, QStringLiteral("Inventaire")}}));
        QVERIFY(closed->value);
        QCOMPARE(closed->value->closures.size(), 1);
        QCOMPARE(closed->value->blockedBy, QStringLiteral("HOLIDAY"));

        auto settings = rig.await(rig.api.setSettings(kRestaurant, {"Tajines"}, std::nullopt, 50000, 25));
        QVERIFY(settings->value);
        QCOMPARE(settings->value->categories, QStringList{"Tajines"});
        QCOMPARE(settings->value->deliveryMinutes, std::nullopt);
        QCOMPARE(settings->value->prepMinutes, 25);
    }

    void refusesWhatThePlatformRefuses()
    {
        Rig rig;
        auto backwards =
            rig.await(rig.api.setClosures(kRestaurant, {Closure{"2027-01-05", "2027-01-01", std::nullopt}}));
        QCOMPARE(backwards->errorAs<ApiException>()->status(), 400);
        auto stranger = rig.await(rig.api.shop(QStringLiteral("org_elsewhere")));
        QCOMPARE(stranger->errorAs<ApiException>()->status(), 403);
        rig.store.write(std::nullopt);
        auto signedOut = rig.await(rig.api.today(kRestaurant));
        QVERIFY(signedOut->errorAs<ApiException>());
    }

    void missedOrdersStopReceiving()
    {
        Rig rig;
        for (int i = 0; i < standin::StandinShop::missedOrdersToStop; ++i)
            rig.orders.placeOrder();
        const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(5 * 60);
        const ShopState stopped = ShopState::fromJson(rig.shop.stateJson(kRestaurant, later));
        QVERIFY(stopped.autoPaused);
        QVERIFY(!stopped.acceptingOrders);
        QCOMPARE(stopped.blockedBy, QStringLiteral("SWITCHED_OFF"));
        // Reopening by hand forgets those misses.
        auto reopened = rig.await(rig.api.setAccepting(kRestaurant, true));
        QVERIFY(reopened->value);
        QVERIFY(!reopened->value->autoPaused);
        QVERIFY(ShopState::fromJson(rig.shop.stateJson(kRestaurant, later)).acceptingOrders);
    }

    void todayCountsTheLiveOrders()
    {
        Rig rig;
        auto today = rig.await(rig.api.today(kRestaurant));
        QVERIFY(today->value);
        // The seeded orders were placed within the last hour: just after midnight in Algiers
        // they belong to yesterday, so only the count's growth is checked.
        QVERIFY(today->value->ordersCount >= 0);
        QVERIFY(today->value->salesMinor >= 0);
        const int before = today->value->ordersCount;
        rig.orders.placeOrder();
        auto after = rig.await(rig.api.today(kRestaurant));
        QCOMPARE(after->value->ordersCount, before + 1);
    }
};

QTEST_GUILESS_MAIN(StandinShopTest)
#include "standin_shop_test.moc"
