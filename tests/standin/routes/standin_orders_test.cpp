// The stand-in's live restaurant must answer the real orders client the way the platform does:
// its answers decode, its actions move orders through their states and refuse the wrong ones.
#include "tests/support/async_test.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/memory_backend.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"
#include "tools/standin/standin_orders.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kStandinOrdersRestaurant = QStringLiteral("org_dar_el_bahdja");

// The live orders of the demo restaurant, newest first.
QList<Order> live(OrdersApi& api)
{
    auto outcome = start(api.orders(kStandinOrdersRestaurant));
    // The void lambda gives VM_AWAIT a function without a return value to stand in, as it has in
    // the test slots. A bare return from inside it would leave just the lambda, and the line below
    // would still run.
    [&] { VM_AWAIT(outcome); }();
    // A request that failed reads as an empty list here, so a test that relies on orders being
    // there must check for them itself.
    return outcome->value.value_or(QList<Order>{});
}

std::optional<Order> firstPlaced(const QList<Order>& orders)
{
    // The first match is the newest placed order, because the board lists newest first. After
    // placeOrder() this is how the tests pick up the order they just made.
    for (const Order& order : orders) {
        if (order.status == OrderStatus::placed)
            return order;
    }
    return std::nullopt;
}

} // namespace

class StandinOrdersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinRig> m_rig;
    // Both clients are built on the rig's client, so they must be gone before the rig is.
    std::unique_ptr<OrdersApi> m_api;
    std::unique_ptr<BoardReadApis> m_reads;

    // Signs in with the staff code, as the program's staff sign-in does, and opens the demo
    // restaurant at all hours so that orders arrive whenever the test runs.
    void signIn()
    {
        // QVERIFY returns from this helper alone. When sign-in fails the calling slot still goes
        // on to its next line, with the failure already recorded.
        QVERIFY(m_rig->signIn());
        ShopApi shop(m_rig->client);
        auto open = start(shop.setHours(kStandinOrdersRestaurant, {}));
        VM_AWAIT(open);
        QVERIFY(open->value);
    }

    // Runs a request that is expected to be refused and hands back its error; an empty result
    // means that no ApiException came. The template keyword before errorAs is needed because the
    // outcome's type depends on T.
    template <class T> std::optional<ApiException> failure(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        [&] { VM_AWAIT(outcome); }();
        return outcome->template errorAs<ApiException>();
    }

private Q_SLOTS:
    // Qt Test calls this before each test, so the orders one test places or ends do not reach the
    // next.
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        m_api = std::make_unique<OrdersApi>(m_rig->client);
        m_reads = std::make_unique<BoardReadApis>(m_rig->client);
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), the users of the client before the rig that
        // owns it.
        m_reads.reset();
        m_api.reset();
        m_rig.reset();
    }

    void withoutSessionEverythingIsRefused()
    {
        // There is no signIn() here on purpose: the request goes out without a session and must be
        // refused as 401, not answered with an empty list.
        const auto refused = failure(m_reads->restaurants.myRestaurants());
        QVERIFY(refused);
        QCOMPARE(refused->status(), 401);
    }

    void ownerSeesTheDemoRestaurantsAndTheirData()
    {
        signIn();
        auto mine = start(m_reads->restaurants.myRestaurants());
        VM_AWAIT(mine);
        QVERIFY(mine->value);
        QCOMPARE(mine->value->size(), 2);
        QCOMPARE(mine->value->at(0).id, kStandinOrdersRestaurant);
        QCOMPARE(mine->value->at(0).nameFor(u"fr"), QStringLiteral("Dar El Bahdja"));
        QCOMPARE(mine->value->at(0).roles, QStringList{"OWNER"});

        // The live list leaves out orders that have ended. Completed ones are asked for through
        // history() further down.
        const QList<Order> orders = live(*m_api);
        QVERIFY(!orders.isEmpty());
        for (const Order& order : orders)
            QVERIFY(order.status != OrderStatus::completed && order.status != OrderStatus::rejected);

        auto menu = start(m_reads->menu.menu(kStandinOrdersRestaurant));
        auto fines = start(m_reads->plan.fines(kStandinOrdersRestaurant));
        auto history = start(m_api->history(kStandinOrdersRestaurant, std::nullopt, std::nullopt, std::nullopt,
                                            {OrderStatus::completed}));
        VM_AWAIT(menu);
        VM_AWAIT(fines);
        VM_AWAIT(history);
        QVERIFY(menu->value);
        QVERIFY(fines->value && fines->value->size() == 1);
        QVERIFY(history->value && history->value->total > 0);
        for (const Order& order : history->value->orders)
            QCOMPARE(order.status, OrderStatus::completed);

        // A restaurant that is not the owner's gives 403, while an order id that does not exist
        // gives 404. The client can tell the two cases apart by these statuses.
        QCOMPARE(failure(m_api->orders("org_of_someone_else"))->status(), 403);
        QCOMPARE(failure(m_api->ready("ord_nope"))->status(), 404);
    }

    // A busy moment: the demo restaurant's board holds as many live orders as asked, all distinct.
    void aBusyMomentHoldsTheLiveOrdersAsked()
    {
        signIn();
        // The number is the total the board must hold, not a number to add: with some orders
        // already seeded, the list must still come to exactly 100.
        m_rig->standin.fillLiveOrders(100);
        const QList<Order> orders = live(*m_api);
        QCOMPARE(orders.size(), 100);
        // A set drops repeats, so its size reaches 100 only when no id, and no order number,
        // occurs twice among the 100 orders.
        QSet<QString> ids;
        QSet<QString> numbers;
        for (const Order& order : orders) {
            ids.insert(order.id);
            numbers.insert(order.number);
        }
        QCOMPARE(ids.size(), 100);
        QCOMPARE(numbers.size(), 100);
    }

    void acceptReadyHandoverRoad()
    {
        signIn();
        QVERIFY(m_rig->standin.findChild<standin::StandinOrders*>()->placeOrder());
        const std::optional<Order> placed = firstPlaced(live(*m_api));
        QVERIFY(placed);

        // Ready before accepting is out of turn.
        const auto early = failure(m_api->ready(placed->id));
        // The refusal must also leave the order as it was, because the same order is accepted just
        // below.
        QVERIFY(early);
        QCOMPARE(early->status(), 409);
        QCOMPARE(early->code(), QStringLiteral("INVALID_ORDER_STATE"));

        auto accepted = start(m_api->accept(placed->id, 20));
        VM_AWAIT(accepted);
        QVERIFY(accepted->value);
        QCOMPARE(accepted->value->status, OrderStatus::accepted);
        QCOMPARE(accepted->value->prepMinutes, std::optional<int>(20));
        QVERIFY(accepted->value->estimatedReadyAt);
        // Accepting works once. The order is no longer placed, so the same call that just
        // succeeded now meets a 409.
        QCOMPARE(failure(m_api->accept(placed->id, 20))->status(), 409);

        auto ready = start(m_api->ready(placed->id));
        VM_AWAIT(ready);
        QVERIFY(ready->value);
        QCOMPARE(ready->value->status, OrderStatus::ready);

        // An order may or may not carry this ask. When it does, it is answered with false before
        // the handover, so that both kinds of order can go down the same road.
        if (ready->value->ownDeliveryAsk) {
            auto answered = start(m_api->ownDeliveryAnswer(placed->id, false));
            VM_AWAIT(answered);
            QVERIFY(!answered->failed());
        }
        auto handedOver = start(m_api->complete(placed->id));
        VM_AWAIT(handedOver);
        QVERIFY(!handedOver->failed());
        // A completed order must drop off the live board, and completing it a second time is then
        // a conflict, not a silent success.
        for (const Order& order : live(*m_api))
            QVERIFY(order.id != placed->id);
        QCOMPARE(failure(m_api->complete(placed->id))->status(), 409);
    }

    void rejectEndsTheOrder()
    {
        signIn();
        QVERIFY(m_rig->standin.findChild<standin::StandinOrders*>()->placeOrder());
        const std::optional<Order> placed = firstPlaced(live(*m_api));
        QVERIFY(placed);
        auto rejected = start(m_api->reject(placed->id, QJsonObject{{"reasonCode", "BUSY"}, {"note", "Rush hour"}}));
        VM_AWAIT(rejected);
        QVERIFY(rejected->value);
        QCOMPARE(rejected->value->status, OrderStatus::rejected);
        QCOMPARE(rejected->value->rejectReasonCode, std::optional<QString>("BUSY"));
        // Rejection is final: a rejected order cannot be brought back by accepting it.
        QCOMPARE(failure(m_api->accept(placed->id, 15))->status(), 409);
    }

    void extendAndAdjustChangeTheOrder()
    {
        signIn();
        // An order with two lines or more, so that one can go.
        std::optional<Order> placed;
        // The number of lines in a placed order is not chosen here, so up to eight orders are
        // placed until the newest has two. The test on placed comes first because its lines may be
        // read only once there is an order.
        for (int tries = 0; tries < 8 && !(placed && placed->lines.size() >= 2); ++tries) {
            m_rig->standin.findChild<standin::StandinOrders*>()->placeOrder();
            placed = firstPlaced(live(*m_api));
        }
        QVERIFY(placed && placed->lines.size() >= 2);
        auto accepted = start(m_api->accept(placed->id, 15));
        VM_AWAIT(accepted);
        QVERIFY(accepted->value && accepted->value->estimatedReadyAt);

        auto extended = start(m_api->extendPrep(placed->id, 10));
        VM_AWAIT(extended);
        QVERIFY(extended->value);
        QCOMPARE(extended->value->extraPrepMinutes, 10);
        // The extension counts from the estimate given at acceptance, not from the moment of the
        // call: 10 minutes are 600 seconds, so an estimate of 12:15 becomes exactly 12:25.
        QCOMPARE(*extended->value->estimatedReadyAt, accepted->value->estimatedReadyAt->addSecs(600));

        const OrderLine gone = placed->lines.first();
        auto adjusted =
            start(m_api->adjust(placed->id, QJsonObject{{"removals", QJsonArray{QJsonObject{{"lineId", gone.lineId}}}},
                                                        {"reasonCode", "OUT_OF_STOCK"}}));
        VM_AWAIT(adjusted);
        QVERIFY(!adjusted->failed());
        // The adjusted order is looked up by id on a fresh read of the board, which shows that the
        // change was kept and not just echoed in the answer.
        std::optional<Order> after;
        for (const Order& order : live(*m_api)) {
            if (order.id == placed->id)
                after = order;
        }
        QVERIFY(after);
        QCOMPARE(after->lines.size(), placed->lines.size() - 1);
        QVERIFY(after->removedMinor > 0);
        // The subtotal must fall by exactly the removed amount: 200000 with 50000 removed leaves
        // 150000. The placed copy from before the change serves as the reference.
        QCOMPARE(after->subtotalMinor, placed->subtotalMinor - after->removedMinor);
        QCOMPARE(failure(m_api->extendPrep("ord_nope", 5))->status(), 404);
    }

    void aNewOrderArrivesOnTheTimer()
    {
        signIn();
        // Counted after signIn() has opened the restaurant and before the period is shortened, so
        // that any growth comes from arrivals.
        const qsizetype before = live(*m_api).size();
        m_rig->standin.findChild<standin::StandinOrders*>()->setArrivalPeriod(50);
        // The macro evaluates its expression again on each try, so every poll sends a new request
        // for the board, for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(live(*m_api).size() > before, 10000);
        const std::optional<Order> arrived = firstPlaced(live(*m_api));
        QVERIFY(arrived);
        // An order that arrives must still leave time to answer it, so its deadline has to lie in
        // the future.
        QVERIFY(arrived->respondBy && *arrived->respondBy > QDateTime::currentDateTimeUtc());
    }
};

QTEST_MAIN(StandinOrdersTest)
#include "standin_orders_test.moc"
