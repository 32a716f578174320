// The stand-in's shop must answer the real shop client the way the platform does: its answers
// decode, each operation changes the state, a pause and a busy mode run out by themselves.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tools/standin/standin_menu.h"
#include "tools/standin/standin_orders.h"
#include "tools/standin/standin_shop.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QTimeZone>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kStandinShopRestaurant = QStringLiteral("org_dar_el_bahdja");

// The stand-in's orders and shop routes on the fake platform; every signed-in caller is the demo
// restaurant's owner.
struct StandinShopRig : PlatformRig
{
    // The order of declaration carries the dependencies: orders read the menu through a callback
    // and the shop is given the orders. Destruction runs the other way, so each is gone before
    // what it uses.
    standin::StandinMenu menu;
    standin::StandinOrders orders;
    standin::StandinShop shop;
    ShopApi api{client};

    StandinShopRig() : PlatformRig(ApiClient::Timing{})
    {
        // Any Authorization header at all makes the caller the owner; none gives an empty user id,
        // the sign of a caller without a session.
        const auto owner = [](const QByteArray& authorization) {
            return authorization.isEmpty() ? QString() : QStringLiteral("u-owner");
        };
        // The orders are installed before the shop because the shop's install() takes them. From
        // then on placeOrder() answers to the shop's state, as the blocked shop test shows.
        orders.install(server, owner, [this](const QString& org) { return menu.itemObjects(org); });
        shop.install(server, owner, orders);
        signIn();
    }

    // Opening hours that open no day: open at all times, whatever the hour of the test.
    bool openAllDay() { return await(api.setHours(kStandinShopRestaurant, {}))->value.has_value(); }

    // Sends a raw operation body, as another client might.
    std::optional<ApiException> refusal(const QString& operation, const QJsonObject& body)
    {
        // Going round ShopApi makes it possible to send values that its typed methods could not
        // express, such as a number written as text.
        auto outcome =
            await(client.putJson("/organizations/" + kStandinShopRestaurant + "/operations/" + operation, body));
        return outcome->errorAs<ApiException>();
    }

    qsizetype orderCount() const { return orders.orders(kStandinShopRestaurant).size(); }

    template <class T> std::shared_ptr<Outcome<T>> await(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        // Running out of time gives a warning and returns the outcome unfinished. The check that
        // follows in the test is what reports the failure.
        if (!QTest::qWaitFor([&] { return outcome->done; }, 10000))
            qWarning("the stand-in did not answer");
        return outcome;
    }
};

} // namespace

// The tests change the shop through the real client, then look at it in two ways: through the
// client's answer, or through stateJson() and admit(), which take the time as an argument. The
// second way lets a test look minutes ahead without waiting. Each test builds its own rig, so no
// state is carried over.
class StandinShopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Orders asked to arrive come at every hour: the demo restaurant then keeps no opening hours,
    // and its state says so, also for a shop the start already made.
    void arrivalsAskedComeAtEveryHour()
    {
        StandinShopRig rig;
        // A fixed moment at 23:50 local time, passed in by hand, so the result does not depend on
        // when the test runs. The seeded hours are closed then, which the next line confirms
        // before they are lifted.
        const QDateTime lateNight = QDateTime(QDate(2026, 12, 16), QTime(23, 50), QTimeZone("Africa/Algiers"));
        QCOMPARE(rig.shop.stateJson(kStandinShopRestaurant, lateNight).value("blockedBy"), QJsonValue("CLOSED"));
        rig.shop.openAtAllHours();
        const QJsonObject state = rig.shop.stateJson(kStandinShopRestaurant, lateNight);
        QVERIFY(state.value("blockedBy").isNull());
        QVERIFY(state.value("receiving").toBool());
        // The state, the admission rule and the arrival itself must agree: a shop that says it is
        // receiving must also let an order in.
        QVERIFY(rig.shop.admit(kStandinShopRestaurant, QJsonObject{{"type", "PICKUP"}}, lateNight).taken);
        QVERIFY(rig.orders.placeOrder());
    }

    void operationsChangeTheState()
    {
        StandinShopRig rig;
        auto state = rig.await(rig.api.shop(kStandinShopRestaurant));
        QVERIFY(state->value);
        QVERIFY(state->value->acceptingOrders);
        QCOMPARE(state->value->openingHours.size(), 2);
        QVERIFY(!state->value->pause && !state->value->rush);

        auto paused = rig.await(rig.api.pause(kStandinShopRestaurant, 30, PauseReason::noStock));
        QVERIFY(paused->value && paused->value->pause);
        QCOMPARE(paused->value->blockedBy, QStringLiteral("PAUSED"));
        // Some time passes between the pause and this line, so the rest may be slightly under 30
        // minutes: more than 1740 and at most 1800 seconds.
        const qint64 left = QDateTime::currentDateTimeUtc().secsTo(paused->value->pause->until);
        QVERIFY2(left > 29 * 60 && left <= 30 * 60, qPrintable(QString::number(left)));
        // The pause runs out by itself.
        const QJsonObject later =
            rig.shop.stateJson(kStandinShopRestaurant, QDateTime::currentDateTimeUtc().addSecs(31 * 60));
        QVERIFY(later.value("pause").isNull());
        // Only the pause is ruled out as the reason. The test keeps the seeded hours, so the shop
        // may well be closed at that moment.
        QVERIFY(later.value("blockedBy") != QJsonValue("PAUSED"));

        auto rush = rig.await(rig.api.setRush(kStandinShopRestaurant, 15, 60));
        QVERIFY(rush->value && rush->value->rush);
        QCOMPARE(rush->value->rush->extraMinutes, 15);
        // Zero extra minutes end the busy mode, whatever duration is sent along.
        auto calm = rig.await(rig.api.setRush(kStandinShopRestaurant, 0, 120));
        QVERIFY(calm->value && !calm->value->rush);

        auto off = rig.await(rig.api.setAccepting(kStandinShopRestaurant, false));
        QVERIFY(off->value);
        // The 30 minute pause from above has not been resumed, yet the reason given is the switch.
        QCOMPARE(off->value->blockedBy, QStringLiteral("SWITCHED_OFF"));
        QVERIFY(!off->value->acceptingOrders);

        // Algiers is one hour ahead of UTC all year, so adding 3600 seconds gives the local date:
        // 23:30 UTC on the 5th is already the 6th there. The UTC date would make the closure miss
        // its day during that hour.
        const QString today = QDateTime::currentDateTimeUtc().addSecs(3600).date().toString(Qt::ISODate);
        // Switched on again first, so that SWITCHED_OFF does not stand in the way of the closure's
        // own reason.
        rig.await(rig.api.setAccepting(kStandinShopRestaurant, true));
        // A closure includes both of its dates, so the same day twice closes the shop for that one
        // day.
        auto closed = rig.await(
            rig.api.setClosures(kStandinShopRestaurant, {Closure{today, today, QStringLiteral("Inventaire")}}));
        QVERIFY(closed->value);
        QCOMPARE(closed->value->closures.size(), 1);
        QCOMPARE(closed->value->blockedBy, QStringLiteral("HOLIDAY"));

        auto settings = rig.await(rig.api.setSettings(kStandinShopRestaurant, {"Tajines"}, std::nullopt, 50000, 25));
        QVERIFY(settings->value);
        QCOMPARE(settings->value->categories, QStringList{"Tajines"});
        // An absent delivery time is a value of its own and must come back absent, not as zero.
        QCOMPARE(settings->value->deliveryMinutes, std::nullopt);
        QCOMPARE(settings->value->prepMinutes, 25);
    }

    void refusesWhatThePlatformRefuses()
    {
        StandinShopRig rig;
        // The period ends four days before it begins, and is refused as a bad request.
        auto backwards =
            rig.await(rig.api.setClosures(kStandinShopRestaurant, {Closure{"2027-01-05", "2027-01-01", std::nullopt}}));
        QCOMPARE(backwards->errorAs<ApiException>()->status(), 400);
        auto stranger = rig.await(rig.api.shop(QStringLiteral("org_elsewhere")));
        QCOMPARE(stranger->errorAs<ApiException>()->status(), 403);
        // Emptying the token store signs the program out. The check asks just for an ApiException
        // and leaves the status open.
        rig.store.write(std::nullopt);
        auto signedOut = rig.await(rig.api.today(kStandinShopRestaurant));
        QVERIFY(signedOut->errorAs<ApiException>());
    }

    void missedOrdersStopReceiving()
    {
        StandinShopRig rig;
        // Without this the seeded hours could turn the orders away at some times of day, and there
        // would be nothing to miss.
        QVERIFY(rig.openAllDay());
        for (int i = 0; i < standin::StandinShop::missedOrdersToStop; ++i)
            rig.orders.placeOrder();
        // Reading the state five minutes ahead lets the unanswered orders run out without a real
        // wait.
        const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(5 * 60);
        // The JSON goes through the program's own decoder, so the test also covers that an
        // automatic stop is readable there.
        const ShopState stopped = ShopState::fromJson(rig.shop.stateJson(kStandinShopRestaurant, later));
        QVERIFY(stopped.autoPaused);
        QVERIFY(!stopped.acceptingOrders);
        QCOMPARE(stopped.blockedBy, QStringLiteral("SWITCHED_OFF"));
        // Reopening by hand forgets those misses.
        auto reopened = rig.await(rig.api.setAccepting(kStandinShopRestaurant, true));
        QVERIFY(reopened->value);
        QVERIFY(!reopened->value->autoPaused);
        // The same later moment is used as before. The orders are still unanswered, so if their
        // misses still counted the shop would be stopped again.
        QVERIFY(ShopState::fromJson(rig.shop.stateJson(kStandinShopRestaurant, later)).acceptingOrders);
    }

    void todayCountsTheLiveOrders()
    {
        StandinShopRig rig;
        QVERIFY(rig.openAllDay());
        auto today = rig.await(rig.api.today(kStandinShopRestaurant));
        QVERIFY(today->value);
        // The seeded orders were placed within the last hour: just after midnight in Algiers
        // they belong to yesterday, so only the count's growth is checked.
        QVERIFY(today->value->ordersCount >= 0);
        QVERIFY(today->value->salesMinor >= 0);
        // Taken as the reference because the starting figure depends on the hour. One placed order
        // must then raise it by exactly one.
        const int before = today->value->ordersCount;
        rig.orders.placeOrder();
        auto after = rig.await(rig.api.today(kStandinShopRestaurant));
        QCOMPARE(after->value->ordersCount, before + 1);
    }

    // No order arrives while anything keeps orders away; lifting it lets the next one in.
    void blockedShopReceivesNoOrders_data()
    {
        // The row's value serves twice: it selects the way to block the shop and is the reason the
        // state must then give.
        QTest::addColumn<QString>("blockedBy");
        QTest::newRow("paused") << "PAUSED";
        QTest::newRow("switched off") << "SWITCHED_OFF";
        QTest::newRow("closed by its hours") << "CLOSED";
        QTest::newRow("on holiday") << "HOLIDAY";
    }
    void blockedShopReceivesNoOrders()
    {
        QFETCH(QString, blockedBy);
        StandinShopRig rig;
        QVERIFY(rig.openAllDay());
        const QDate today = QDateTime::currentDateTimeUtc().addSecs(3600).date();
        // Qt counts Monday as 1 to Sunday as 7, while the opening hours count Sunday as 0. The
        // remainder maps one to the other: on a Saturday, tomorrow is 7, which becomes 0; on a
        // Sunday it is 1 and stays 1.
        const int tomorrow = today.addDays(1).dayOfWeek() % 7;
        // The shop opens tomorrow and on no other day, so it is closed today at whatever hour the
        // test runs.
        const QJsonArray otherDayOnly{QJsonObject{{"daily", QJsonObject{{"from", "00:00"}, {"to", "23:59"}}},
                                                  {"weekdays", QJsonArray{tomorrow}}}};
        const QString day = today.toString(Qt::ISODate);
        std::shared_ptr<Outcome<ShopState>> blocked;
        if (blockedBy == "PAUSED")
            blocked = rig.await(rig.api.pause(kStandinShopRestaurant, 30, PauseReason::breakTime));
        else if (blockedBy == "SWITCHED_OFF")
            blocked = rig.await(rig.api.setAccepting(kStandinShopRestaurant, false));
        else if (blockedBy == "CLOSED")
            blocked = rig.await(rig.api.setHours(kStandinShopRestaurant, otherDayOnly));
        else
            blocked = rig.await(rig.api.setClosures(kStandinShopRestaurant, {Closure{day, day, std::nullopt}}));
        QVERIFY(blocked->value);
        QCOMPARE(blocked->value->blockedBy, blockedBy);

        // A refused order must leave no trace, so the count is compared as well as the answer of
        // placeOrder().
        const qsizetype before = rig.orderCount();
        QVERIFY(!rig.orders.placeOrder());
        QVERIFY(!rig.orders.placeOrder());
        QCOMPARE(rig.orderCount(), before);

        // All four blocks are lifted in every row, whichever was set, so the same steps fit each
        // case. Lifting one that was not set must also succeed.
        QVERIFY(rig.await(rig.api.resume(kStandinShopRestaurant))->value);
        QVERIFY(rig.await(rig.api.setAccepting(kStandinShopRestaurant, true))->value);
        QVERIFY(rig.openAllDay());
        QVERIFY(rig.await(rig.api.setClosures(kStandinShopRestaurant, {}))->value);
        QVERIFY(rig.orders.placeOrder());
        QCOMPARE(rig.orderCount(), before + 1);
    }

    // The platform accepts by itself only when every rule holds, and the order then carries the
    // rules' preparation time and reads as auto-accepted.
    void autoAcceptFollowsItsRules()
    {
        StandinShopRig rig;
        QVERIFY(rig.openAllDay());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        qint64 inProgress = 0;
        // Counts the seeded orders being worked on, accepted or ready, with each true adding one.
        // The limits further down are set around this number, so the test does not depend on how
        // many were seeded.
        for (const QJsonObject& order : rig.orders.orders(kStandinShopRestaurant))
            inProgress += order.value("status") == "ACCEPTED" || order.value("status") == "READY";
        const QJsonObject pickup{{"type", "PICKUP"}, {"totalMinor", 150000}};
        // Saves the rules through the client, then asks the shop what it would do with the order.
        // The result is the preparation time when the order would be accepted by itself, and empty
        // when it would wait for an answer. No order is placed, so the number in progress stays
        // the same between calls.
        const auto rulesGive = [&](AutoAccept rules, const QJsonObject& order) {
            if (!rig.await(rig.api.setAutoAccept(kStandinShopRestaurant, rules))->value)
                qWarning("the rules were refused");
            return rig.shop.admit(kStandinShopRestaurant, order, now).autoAcceptMinutes;
        };
        // The two empty values leave the limits unset, so just the type decides: pickup is listed
        // and gets 12 minutes, delivery is not and gets none.
        AutoAccept rules{true, std::nullopt, std::nullopt, 12, {"PICKUP", "TABLE"}};
        QCOMPARE(rulesGive(rules, pickup), 12);
        QCOMPARE(rulesGive(rules, QJsonObject{{"type", "DELIVERY"}, {"totalMinor", 150000}}), std::nullopt);
        // The maximum value is included: an order of 150000 passes a limit of 150000 and fails one
        // of 149999.
        rules.maxOrderMinor = 150000;
        QCOMPARE(rulesGive(rules, pickup), 12);
        rules.maxOrderMinor = 149999;
        QCOMPARE(rulesGive(rules, pickup), std::nullopt);
        rules.maxOrderMinor.reset();
        // The number in progress must be below the limit. With two in progress, a limit of 3 still
        // has room for one more, while a limit of 2 is already reached.
        rules.maxActiveOrders = int(inProgress) + 1;
        QCOMPARE(rulesGive(rules, pickup), 12);
        // A limit of 0 is refused as a bad value, so 1 is the lowest that can be tried. With
        // nothing in progress that still leaves room, and the order is accepted after all.
        rules.maxActiveOrders = std::max<int>(1, int(inProgress));
        QCOMPARE(rulesGive(rules, pickup), inProgress == 0 ? std::optional<int>(12) : std::nullopt);
        rules.maxActiveOrders.reset();
        // Busy mode suspends automatic acceptance, even though the rules themselves would take the
        // order.
        QVERIFY(rig.await(rig.api.setRush(kStandinShopRestaurant, 10, 60))->value);
        QCOMPARE(rulesGive(rules, pickup), std::nullopt);
        // Busy mode is ended first, so that the last empty result can come from the disabled rules
        // alone.
        QVERIFY(rig.await(rig.api.setRush(kStandinShopRestaurant, 0, 120))->value);
        rules.enabled = false;
        QCOMPARE(rulesGive(rules, pickup), std::nullopt);

        // Every type included: the next order arrives accepted, as the program reads it.
        rules = AutoAccept{true, std::nullopt, std::nullopt, 17, {"PICKUP", "TABLE", "DELIVERY"}};
        // The test does not choose the type of the order that placeOrder() makes, so all three are
        // allowed. The 17 minutes differ from the 12 used before, which shows that the new rules
        // are the ones applied.
        QVERIFY(rig.await(rig.api.setAutoAccept(kStandinShopRestaurant, rules))->value);
        QVERIFY(rig.orders.placeOrder());
        const Order arrived = Order::fromJson(rig.orders.orders(kStandinShopRestaurant).last());
        QCOMPARE(arrived.status, OrderStatus::accepted);
        QCOMPARE(arrived.prepMinutes, 17);
        QVERIFY(arrived.autoAccepted);
        QVERIFY(arrived.estimatedReadyAt);
    }

    // Values the program could not read back, or the platform does not take, are refused with the
    // platform's error and leave the state readable.
    void badValuesAreRefused_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QJsonObject>("body");
        // A complete body with valid values. Each row spoils one field of it, so the refusal can
        // have no other cause. The delivery time is null here, meaning none.
        const QJsonObject settings{{"prepMinutes", 20},
                                   {"deliveryMinutes", QJsonValue()},
                                   {"minOrderMinor", 0},
                                   {"categories", QJsonArray{"Grillades"}}};
        // The body is taken by value, so the shared one stays valid for the next row.
        const auto with = [](QJsonObject body, const QString& key, const QJsonValue& value) {
            body.insert(key, value);
            return body;
        };
        QTest::newRow("prep minutes as text") << "settings" << with(settings, "prepMinutes", "20");
        // Zero is not a way to say that there is no delivery time; null is.
        QTest::newRow("delivery minutes zero") << "settings" << with(settings, "deliveryMinutes", 0);
        QTest::newRow("negative minimum") << "settings" << with(settings, "minOrderMinor", -100);
        QTest::newRow("category not a text") << "settings" << with(settings, "categories", QJsonArray{7});
        const QJsonObject rules = AutoAccept{}.toJson();
        QTest::newRow("maximum value as text") << "auto-accept" << with(rules, "maxOrderMinor", "1000");
        QTest::newRow("in progress zero") << "auto-accept" << with(rules, "maxActiveOrders", 0);
        // The number type alone is not enough: preparation time has to be a whole number of
        // minutes.
        QTest::newRow("prep time a fraction") << "auto-accept" << with(rules, "prepMinutes", 12.5);
        QTest::newRow("unknown type") << "auto-accept" << with(rules, "types", QJsonArray{"DRONE"});
        // Rules that cover no type at all are refused too, not taken as a way of switching them
        // off.
        QTest::newRow("no type") << "auto-accept" << with(rules, "types", QJsonArray{});
        // Makes hours with one window where just the start and the weekday vary. One of the two is
        // kept valid in each row.
        const auto window = [](const QJsonValue& from, const QJsonValue& weekday) {
            return QJsonObject{
                {"openingHours", QJsonArray{QJsonObject{{"daily", QJsonObject{{"from", from}, {"to", "23:00"}}},
                                                        {"weekdays", QJsonArray{weekday}}}}}};
        };
        QTest::newRow("hour out of the day") << "hours" << window("25:00", 1);
        // Weekdays run from 0 to 6, with Sunday as 0, so 7 is the first value past the end.
        QTest::newRow("weekday out of the week") << "hours" << window("09:00", 7);
        QTest::newRow("closure reason a number")
            << "closures"
            << QJsonObject{
                   {"closures", QJsonArray{QJsonObject{{"from", "2027-01-01"}, {"to", "2027-01-02"}, {"reason", 5}}}}};
        QTest::newRow("busy minutes as text") << "rush" << QJsonObject{{"extraMinutes", 10}, {"minutes", "60"}};
    }
    void badValuesAreRefused()
    {
        QFETCH(QString, operation);
        QFETCH(QJsonObject, body);
        StandinShopRig rig;
        // The rig is new and this is its first request, so whatever the state shows below is the
        // seeded state or the effect of the refused body.
        const std::optional<ApiException> refused = rig.refusal(operation, body);
        QVERIFY(refused);
        QCOMPARE(refused->status(), 400);
        QCOMPARE(refused->code(), QStringLiteral("VALIDATION_ERROR"));
        auto state = rig.await(rig.api.shop(kStandinShopRestaurant));
        QVERIFY(state->value);
        // The three seeded categories and the default rules must still be there. A body that was
        // partly applied before its bad field was found would show up here, as would one that left
        // the state undecodable.
        QCOMPARE(state->value->categories.size(), 3);
        QCOMPARE(state->value->autoAccept, AutoAccept{});
    }
};

QTEST_GUILESS_MAIN(StandinShopTest)
#include "standin_shop_test.moc"
