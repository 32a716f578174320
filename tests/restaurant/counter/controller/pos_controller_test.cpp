#include "tests/restaurant/counter/counter_rig.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/api/kept_answers.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<velmora::ActionFailKind>)
Q_DECLARE_METATYPE(velmora::test::QueueFile)

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kMenu = QStringLiteral("/organizations/{org}/pos/menu");

CartLine lineOf(const PosController& counter, const QString& itemId, int quantity = 1)
{
    for (const MenuItem& item : counter.menu()) {
        if (item.id == itemId)
            return CartLine{item, item.sizes.first(), {}, quantity, {}};
    }
    return {};
}

// A counter of restaurant r1 that has loaded.
struct Started
{
    CounterRig rig;
    std::unique_ptr<PosQueueFileStore> store;
    std::unique_ptr<PosController> counter;

    explicit Started(PosController::Timing timing = {1h, 1h}, ApiClient::Timing client = fastCounterTiming(),
                     QueueFile file = QueueFile::usual)
        : rig(std::move(client))
    {
        rig.menu =
            QJsonArray{menuItemJson("pizza", "mains", {}, {{"name", QJsonObject{{"ar", "بيتزا"}, {"fr", "Pizza"}}}}),
                       menuItemJson("tea", "drinks", "شاي"), menuItemJson("soup", "mains", "شوربة")};
        store = rig.storeOf(file);
        counter = rig.counter(*store, "r1", timing);
        rig.run(counter->start());
    }

    // A pickup for FLK10 with a pizza at a tenth off: sent directly.
    void fillFirstCart()
    {
        counter->setGuest("FLK10");
        counter->addLine(lineOf(*counter, "pizza"));
        counter->setDiscount(DiscountDraft::ofPercent(10, "friend"));
    }
};

// A counter that waits a fifth of a second for the platform's answer, over a client that gives up
// after 600 ms.
struct Hurried : Started
{
    static ApiClient::Timing client()
    {
        ApiClient::Timing timing = fastCounterTiming();
        timing.requestTimeout = 600ms;
        return timing;
    }
    explicit Hurried(QueueFile file = QueueFile::usual) : Started({1h, 1h, 200ms}, client(), file) {}

    // What the cashier begins for the next customer.
    void fillNextCart()
    {
        counter->setGuest("FLK11");
        counter->addLine(lineOf(*counter, "tea"));
    }
    bool noExchangeLeft() const { return requestsUnderWay(rig.client) == 0; }
};

} // namespace

class PosControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void startLoadsTheCounterThenPollsUntilDisposed()
    {
        Started s({20ms, 1h});
        QVERIFY(!s.counter->loading());
        QCOMPARE(s.counter->menu().size(), 3);
        QCOMPARE(s.counter->shift()->id, QStringLiteral("s1"));
        QCOMPARE(s.counter->menuError(), std::optional<ActionFailKind>());
        const RecordedRequest tabs = s.rig.server.requests("GET", "/organizations/r1/pos/orders").first();
        QCOMPARE(tabs.query.queryItemValue("scope"), QStringLiteral("open"));
        QCOMPARE(tabs.query.queryItemValue("limit"), QStringLiteral("100"));
        QTRY_VERIFY(s.rig.server.count("GET", "/organizations/r1/pos/orders") >= 3);

        QSignalSpy changed(s.counter.get(), &PosController::changed);
        s.counter->dispose();
        // A poll already on its way may still land; after that nothing more is sent: nothing waits
        // on a timer.
        QVERIFY(waitUntilIdle(s.rig.client));
        const int polls = s.rig.server.count("GET", "/organizations/r1/pos/orders");
        QVERIFY(!s.counter->pollScheduled());
        drainPostedEvents();
        QCOMPARE(s.rig.server.count("GET", "/organizations/r1/pos/orders"), polls);
        s.counter->setQuery("x");
        QCOMPARE(changed.count(), 0);
    }

    // Off screen the open tabs are not polled, while the waiting operations still are replayed;
    // coming back loads them once and polls again.
    void theOpenTabsArePolledWhileWatched()
    {
        Started s;
        const QString tabs = QStringLiteral("/organizations/r1/pos/orders");
        QVERIFY(s.counter->tabsPollScheduled());
        s.counter->setWatched(false);
        QVERIFY(!s.counter->tabsPollScheduled());
        QVERIFY(s.counter->pollScheduled());
        s.counter->setWatched(true);
        QTRY_COMPARE(s.rig.server.count("GET", tabs), 2);
        QVERIFY(s.counter->tabsPollScheduled());
        // Told again that it shows, it has nothing more to load.
        s.counter->setWatched(true);
        QVERIFY(waitUntilIdle(s.rig.client));
        QCOMPARE(s.rig.server.count("GET", tabs), 2);
    }

    // Whatever the menu answer, loading ends and the timers run.
    void aFailedMenuLoadNeverLeavesTheCounterLoading_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<std::optional<ActionFailKind>>("error");
        QTest::addColumn<bool>("online");
        QTest::newRow("not a list") << FakeResponse::json(QJsonObject{}) << std::optional(ActionFailKind::generic)
                                    << true;
        QTest::newRow("malformed item") << FakeResponse::json(QJsonArray{QJsonObject{{"id", QJsonArray{}}}})
                                        << std::optional(ActionFailKind::generic) << true;
        QTest::newRow("not JSON") << FakeResponse::raw(200, "<html>") << std::optional(ActionFailKind::generic) << true;
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << std::optional(ActionFailKind::forbidden)
                             << true;
        QTest::newRow("no answer") << FakeResponse::closeMidway() << std::optional(ActionFailKind::network) << false;
    }
    void aFailedMenuLoadNeverLeavesTheCounterLoading()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(std::optional<ActionFailKind>, error);
        QFETCH(bool, online);
        CounterRig rig;
        rig.server.on("GET", kMenu, answer);
        // The tabs answer, so they cannot mark the counter online again.
        rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::error(500, "DOWN"));
        rig.server.on("GET", "/organizations/{org}/pos/shifts/current", FakeResponse::error(500, "DOWN"));
        auto store = rig.store();
        auto counter = rig.counter(*store, "r1", {20ms, 1h});
        auto started = rig.run(counter->start());
        QVERIFY(started->done && !started->error);
        QVERIFY(!counter->loading());
        QCOMPARE(counter->menuError(), error);
        QCOMPARE(counter->online(), online);
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r1/pos/orders") >= 3);
    }

    // A counter that started during a network blip gets its menu as soon as the platform answers
    // again, without waiting to be opened again; a menu load that itself brought the news is not
    // repeated.
    void theMenuComesBackWithTheConnection()
    {
        CounterRig rig;
        rig.server.on("GET", kMenu, FakeResponse::closeMidway());
        rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
        auto store = rig.store();
        auto counter = rig.counter(*store);
        rig.run(counter->start());
        QVERIFY(counter->menu().isEmpty());
        QVERIFY(!counter->online());
        rig.server.on("GET", kMenu, [&rig](const RecordedRequest&) { return FakeResponse::json(rig.menu); });
        rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::json(QJsonArray{}));
        QSignalSpy changed(counter.get(), &PosController::changed);
        rig.run(counter->refreshTabs());
        QTRY_COMPARE(counter->menu().size(), 2);
        QVERIFY(changed.count() >= 2);

        // Offline again; this time the menu's own reload brings the news.
        rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
        rig.run(counter->refreshTabs());
        QVERIFY(!counter->online());
        const int loads = rig.server.count("GET", "/organizations/r1/pos/menu");
        counter->reloadMenu();
        QTRY_VERIFY(counter->online());
        rig.run(counter->refreshShift());
        QCOMPARE(rig.server.count("GET", "/organizations/r1/pos/menu"), loads + 1);

        // A flapping network does not load a menu loaded a moment ago; one a minute old, it does.
        const auto flap = [&] {
            rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
            rig.run(counter->refreshTabs());
            QVERIFY(!counter->online());
            rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::json(QJsonArray{}));
            rig.run(counter->refreshTabs());
            rig.run(counter->refreshShift());
        };
        flap();
        QCOMPARE(rig.server.count("GET", "/organizations/r1/pos/menu"), loads + 1);
        rig.clock.advanceMs(60000);
        flap();
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r1/pos/menu"), loads + 2);
    }

    // A counter started again while the line is down sells from the menu the platform last gave
    // (kept in a file that outlives the run): the sale waits in the queue.
    void aCounterStartedOfflineSellsFromTheMenuLastKept()
    {
        CounterRig rig;
        PersistentTokenStore& session = static_cast<PlatformRig&>(rig).store;
        session.writeProfile(Profile{{"id", "u1"}});
        QTemporaryDir folder;
        new KeptAnswers(folder.path(), session, rig.client);
        auto store = rig.store();
        {
            auto online = rig.counter(*store);
            rig.run(online->start());
            QCOMPARE(online->menu().size(), 2);
            QTRY_VERIFY(QFile::exists(KeptAnswers::pathFor(folder.path(), "u1", "/organizations/r1/pos/menu")));
        }
        // The program starts again: nothing of the last run is in memory.
        delete KeptAnswers::of(rig.client);
        new KeptAnswers(folder.path(), session, rig.client);
        for (const QString& path : {kMenu, QStringLiteral("/organizations/{org}/pos/orders"),
                                    QStringLiteral("/organizations/{org}/pos/shifts/current")})
            rig.server.on("GET", path, FakeResponse::closeMidway());
        rig.server.on("POST", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
        auto counter = rig.counter(*store);
        rig.run(counter->start());
        QVERIFY(!counter->online());
        QCOMPARE(counter->menu().size(), 2);
        counter->addLine(lineOf(*counter, "pizza"));
        auto sent = rig.run(counter->send());
        QVERIFY(sent->value && sent->value->saved());
        QCOMPARE(counter->queue().size(), 1);
        QVERIFY(counter->cart().isEmpty());
    }

    // The search and the category tell only the menu's views: the cart and the bar have nothing to
    // redo for them.
    void searchFindsAnyLanguageAndKeepsItsAnswer()
    {
        Started s;
        QSignalSpy changed(s.counter.get(), &PosController::changed);
        QSignalSpy menuView(s.counter.get(), &PosController::menuViewChanged);
        s.counter->setQuery("  PIZ ");
        const QList<MenuItem>& found = s.counter->visibleItems("ar");
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().id, QStringLiteral("pizza"));
        QCOMPARE(&s.counter->visibleItems("ar"), &found);
        s.counter->setQuery({});
        s.counter->setCategory(QStringLiteral("mains"));
        QCOMPARE(s.counter->visibleItems("ar").size(), 2);
        QCOMPARE(s.counter->categories(), (QStringList{"mains", "drinks"}));
        QCOMPARE(menuView.count(), 3);
        QCOMPARE(changed.count(), 0);
    }

    void quantitiesStayWithinOneToNinetyNine()
    {
        Started s;
        s.counter->addLine(lineOf(*s.counter, "tea"));
        s.counter->changeQuantity(lineOf(*s.counter, "tea"), -1);
        QVERIFY(s.counter->cart().isEmpty());
        s.counter->addLine(lineOf(*s.counter, "tea", 97));
        s.counter->changeQuantity(lineOf(*s.counter, "tea"), 5);
        QCOMPARE(s.counter->cart().lines.first().quantity, 99);
    }

    void aTableCartNeedsItsTable()
    {
        Started s;
        QVERIFY(!s.counter->cartReady());
        s.counter->addLine(lineOf(*s.counter, "tea"));
        QVERIFY(s.counter->cartReady());
        s.counter->setType("TABLE");
        QVERIFY(!s.counter->cartReady());
        s.counter->setTable(" 5 ");
        QCOMPARE(s.counter->cart().tableLabel, QStringLiteral("5"));
        QVERIFY(s.counter->cartReady());
    }

    void aTableWithAnOpenTabGetsAnAddition()
    {
        Started s;
        s.rig.tabs = QJsonArray{posOrderJson("t4", 40, "TABLE", "4"), posOrderJson("t5", 50, "TABLE", "5")};
        s.rig.run(s.counter->refreshTabs());
        s.counter->setType("TABLE");
        s.counter->setTable("5");
        s.counter->setNote("no salt");
        s.counter->addLine(lineOf(*s.counter, "soup", 2));
        auto sent = s.rig.run(s.counter->send());
        QCOMPARE(sent->value->order->id, QStringLiteral("t5"));
        const QList<RecordedRequest> posts = s.rig.server.requests("POST", "/organizations/r1/pos/orders/t5/lines");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().object().keys(), (QStringList{"lines", "opKey"}));
        QVERIFY(s.counter->cart().isEmpty());
        // The mode stays for the next table.
        QCOMPARE(s.counter->cart().type, QStringLiteral("TABLE"));
    }

    void aDiscountedOrderIsSentDirectly()
    {
        Started s;
        s.counter->addLine(lineOf(*s.counter, "pizza"));
        s.counter->setDiscount(DiscountDraft::ofPercent(10, "friend"));
        s.rig.failure = FakeResponse::closeMidway();
        auto sent = s.rig.run(s.counter->send());
        QCOMPARE(sent->errorAs<ActionFailure>()->kind(), ActionFailKind::network);
        QCOMPARE(s.counter->cart().lines.size(), 1);
        QVERIFY(s.counter->queue().isEmpty());
        // The platform wants a manager: the cart waits for the PIN.
        s.rig.failure = FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED");
        sent = s.rig.run(s.counter->send());
        QCOMPARE(sent->errorAs<ActionFailure>()->kind(), ActionFailKind::needsApproval);
        s.rig.failure.reset();
        sent = s.rig.run(s.counter->send(QStringLiteral("1234")));
        QVERIFY(sent->value && sent->value->order);
        QVERIFY(s.counter->cart().isEmpty());
        const QJsonObject body = s.rig.server.requests("POST", "/organizations/r1/pos/orders").last().object();
        QCOMPARE(body.value("managerPin").toString(), QStringLiteral("1234"));
        QCOMPARE(body.value("discount").toObject().value("percent").toInt(), 10);
        QVERIFY(s.counter->queue().isEmpty());
    }

    // A discounted sale whose answer was lost comes back and is sent again with the same key, so the
    // platform answers with the order it may already have made instead of making a second one. A
    // new key only after the platform refused the sale (a refusal is final for its key), or once the
    // cart that came back was changed.
    void aSaleSentAgainKeepsItsKeyUntilRefused_data()
    {
        QTest::addColumn<FakeResponse>("first");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("sameKey");
        QTest::newRow("taken, answer lost") << FakeResponse::closeMidway() << true << false << true;
        QTest::newRow("connection dropped") << FakeResponse::closeMidway() << false << false << true;
        QTest::newRow("503") << FakeResponse::error(503, "UNAVAILABLE") << false << false << true;
        QTest::newRow("429") << FakeResponse::error(429, "RATE_LIMITED") << false << false << true;
        QTest::newRow("refused") << FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED") << false << false << false;
        QTest::newRow("answer lost, cart changed") << FakeResponse::closeMidway() << false << true << false;
    }
    void aSaleSentAgainKeepsItsKeyUntilRefused()
    {
        QFETCH(FakeResponse, first);
        QFETCH(bool, taken);
        QFETCH(bool, changed);
        QFETCH(bool, sameKey);
        Started s;
        s.counter->addLine(lineOf(*s.counter, "pizza"));
        s.counter->setDiscount(DiscountDraft::ofPercent(10, "friend"));
        if (taken)
            s.rig.dropAfterTaking = true;
        else
            s.rig.failure = first;
        auto sent = s.rig.run(s.counter->send());
        QVERIFY(sent->errorAs<ActionFailure>());
        QCOMPARE(s.counter->cart().lines.size(), 1);
        s.rig.failure.reset();
        s.rig.dropAfterTaking = false;
        if (changed)
            s.counter->addLine(lineOf(*s.counter, "tea"));
        sent = s.rig.run(s.counter->send(QStringLiteral("1234")));
        QVERIFY(sent->value && sent->value->order);
        const QStringList keys = s.rig.postedKeys();
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys.at(0) == keys.at(1), sameKey);
        QCOMPARE(s.rig.taken.size(), 1);
        QVERIFY(s.counter->cart().isEmpty());
        // The next customer's sale has a key of its own.
        s.counter->addLine(lineOf(*s.counter, "tea"));
        s.counter->setDiscount(DiscountDraft::ofPercent(10, "friend"));
        s.rig.run(s.counter->send(QStringLiteral("1234")));
        QCOMPARE(s.rig.taken.size(), 2);
    }

    void aPlainOrderOfflineIsSavedAndTheCartCleared()
    {
        Started s;
        s.counter->setGuest("Amine");
        s.counter->addLine(lineOf(*s.counter, "pizza"));
        s.rig.failure = FakeResponse::closeMidway();
        QSignalSpy changed(s.counter.get(), &PosController::changed);
        auto sent = s.rig.run(s.counter->send());
        QVERIFY(sent->value->saved());
        QVERIFY(s.counter->cart().isEmpty());
        QCOMPARE(s.counter->queue().size(), 1);
        QCOMPARE(s.counter->queue().first().kind, PendingOp::create);
        QCOMPARE(s.counter->queue().first().label, QStringLiteral("Amine"));
        QVERIFY(!s.counter->online());
        QVERIFY(changed.count() >= 1);
    }

    // Sales kept while the platform was out of reach go as soon as any request reaches it again,
    // without waiting for the next replay period.
    void whatWaitedGoesAsSoonAsThePlatformAnswersAgain()
    {
        Started s;
        s.counter->addLine(lineOf(*s.counter, "tea"));
        s.rig.failure = FakeResponse::closeMidway();
        s.rig.run(s.counter->send());
        QCOMPARE(s.counter->queue().size(), 1);
        QVERIFY(!s.counter->online());

        s.rig.failure.reset();
        s.rig.run(s.counter->refreshTabs());
        QVERIFY(s.counter->online());
        QTRY_VERIFY(s.counter->queue().isEmpty());
        QCOMPARE(s.rig.taken.size(), 1);
    }

    // A sale the platform does not answer in time is left to the outbox: the send ends while its
    // post is still out, the cart is the next customer's, and the sale is taken once however that
    // post ends: answered late, or its answer lost and the sale replayed with its key.
    void aSaleWithoutAnAnswerIsLeftToTheOutbox_data()
    {
        QTest::addColumn<bool>("lateAnswer");
        QTest::newRow("answered late") << true;
        QTest::newRow("answer lost, replayed") << false;
    }
    void aSaleWithoutAnAnswerIsLeftToTheOutbox()
    {
        QFETCH(bool, lateAnswer);
        Hurried h;
        QSignalSpy synced(h.counter.get(), &PosController::synced);
        h.rig.holdNewOrders();
        h.counter->setGuest("FLK10");
        h.counter->addLine(lineOf(*h.counter, "pizza"));
        auto sent = h.rig.run(h.counter->send());
        QVERIFY(sent->value && sent->value->saved());
        QCOMPARE(h.rig.server.pending().size(), 1);
        QVERIFY(h.counter->cart().isEmpty());
        QCOMPARE(h.counter->cart().guestName, QString());
        QCOMPARE(h.counter->queue().size(), 1);
        const QString key = h.counter->queue().first().opKey;
        // A replay meanwhile leaves the sale in flight alone.
        h.rig.run(h.counter->flush());
        QCOMPARE(h.rig.server.count("POST", "/organizations/r1/pos/orders"), 1);

        h.rig.releaseNewOrders(lateAnswer);
        if (!lateAnswer) {
            QTRY_VERIFY(!h.counter->online());
            QCOMPARE(h.counter->queue().size(), 1);
            h.rig.run(h.counter->flush());
        }
        QTRY_VERIFY(h.counter->queue().isEmpty());
        QCOMPARE(synced.count(), 1);
        h.rig.run(h.counter->flush());
        QCOMPARE(h.rig.taken.keys(), QStringList{key});
        QCOMPARE(h.rig.server.count("POST", "/organizations/r1/pos/orders"), lateAnswer ? 1 : 2);
        QCOMPARE(synced.count(), 1);
    }

    // A payment the platform does not answer in time is left to the outbox too, and counts as
    // pending: paying the order again would take the money twice.
    void aPaymentWithoutAnAnswerIsLeftToTheOutbox()
    {
        Hurried h;
        h.rig.server.holdAll("POST", "/organizations/{org}/pos/orders/{id}/pay");
        auto paid = h.rig.run(h.counter->pay(openOrder("t1", 7), cashPayment(45000)));
        QCOMPARE(*paid->value, std::optional<PosOrder>());
        QCOMPARE(h.rig.server.pending().size(), 1);
        QVERIFY(h.counter->hasPendingPayment("t1"));
        h.rig.server.pending().first()->respond(FakeResponse::json(posOrderJson("t1", 7)));
        QTRY_VERIFY(h.counter->queue().isEmpty());
        QVERIFY(!h.counter->hasPendingPayment("t1"));
    }

    // A send that needs the platform's answer (here with the manager's PIN, never written down) and
    // gets none in time waits apart: the cart is the next customer's at once, and the answer, or the
    // cashier's Cancel, decides what comes back, never over the next customer's cart.
    void aSendThatNeedsTheAnswerWaitsApart_data()
    {
        QTest::addColumn<bool>("nextCart");
        QTest::addColumn<bool>("cancel");
        // Held: no answer before the client gives up.
        QTest::addColumn<FakeResponse>("answer");
        // Whose cart the counter holds in the end.
        QTest::addColumn<QString>("cartOf");
        QTest::addColumn<int>("setAsideLeft");
        // What the cashier is told when the cart came back by itself.
        QTest::addColumn<std::optional<ActionFailKind>>("told");
        QTest::addColumn<int>("sales");
        const FakeResponse taken = FakeResponse::json(posOrderJson("o1", 101));
        const FakeResponse wrongPin = FakeResponse::error(403, "INVALID_MANAGER_PIN");
        const std::optional<ActionFailKind> none;
        QTest::newRow("taken, next cart begun") << true << false << taken << "FLK11" << 0 << none << 1;
        QTest::newRow("refused, next cart begun") << true << false << wrongPin << "FLK11" << 1 << none << 0;
        QTest::newRow("refused") << false << false << wrongPin << "FLK10" << 0
                                 << std::optional(ActionFailKind::wrongPin) << 0;
        QTest::newRow("no answer at all")
            << false << false << FakeResponse::hold() << "FLK10" << 0 << std::optional(ActionFailKind::network) << 0;
        QTest::newRow("cancelled, then refused") << false << true << wrongPin << "FLK10" << 0 << none << 0;
        // Taken after all: it was sold, so it is not offered back to be sold again.
        QTest::newRow("cancelled with the next cart begun, then taken")
            << true << true << taken << "FLK11" << 0 << none << 1;
    }
    void aSendThatNeedsTheAnswerWaitsApart()
    {
        QFETCH(bool, nextCart);
        QFETCH(bool, cancel);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, cartOf);
        QFETCH(int, setAsideLeft);
        QFETCH(std::optional<ActionFailKind>, told);
        QFETCH(int, sales);
        Hurried h;
        QSignalSpy synced(h.counter.get(), &PosController::synced);
        QList<ActionFailKind> toldKinds;
        connect(h.counter.get(), &PosController::cameBack,
                [&](const QString&, const ActionFailure& failure) { toldKinds.append(failure.kind()); });
        h.rig.holdNewOrders();
        h.fillFirstCart();
        auto sent = h.rig.run(h.counter->send(QStringLiteral("4321")));
        QVERIFY(sent->value && sent->value->setAside);
        QCOMPARE(h.rig.server.pending().size(), 1);
        QVERIFY(h.counter->cart().isEmpty());
        QCOMPARE(h.counter->setAside().size(), 1);
        QVERIFY(h.counter->setAside().first().waiting);
        QCOMPARE(h.counter->setAside().first().label, QString("FLK10"));
        QVERIFY(h.counter->queue().isEmpty());
        QFile stored(h.rig.storePath());
        QVERIFY(!stored.open(QIODevice::ReadOnly) || !stored.readAll().contains("4321"));

        if (nextCart)
            h.fillNextCart();
        if (cancel) {
            h.counter->stopWaiting(h.counter->setAside().first().key);
            QCOMPARE(h.counter->cart().guestName, nextCart ? QString("FLK11") : QString("FLK10"));
        }
        if (answer.kind == FakeResponse::Kind::Answer)
            h.rig.server.pending().first()->respond(answer);
        // The answer came, and a later request went through after it.
        QTRY_VERIFY(h.noExchangeLeft());
        h.rig.run(h.counter->refreshTabs());
        QCOMPARE(h.counter->cart().guestName, cartOf);
        QCOMPARE(h.counter->cart().lines.size(), 1);
        QCOMPARE(h.counter->cart().discount.has_value(), cartOf == "FLK10");
        QCOMPARE(h.counter->setAside().size(), setAsideLeft);
        QCOMPARE(toldKinds, told ? QList<ActionFailKind>{*told} : QList<ActionFailKind>{});
        QCOMPARE(synced.count(), sales);
        if (setAsideLeft == 0)
            return;
        // Came back beside the next customer's cart: taken back only into an empty one.
        const SetAsideCart back = h.counter->setAside().first();
        QVERIFY(!back.waiting);
        QCOMPARE(back.failure->kind(), ActionFailKind::wrongPin);
        QVERIFY(!h.counter->takeBack(back.key));
        QCOMPARE(h.counter->cart().guestName, QString("FLK11"));
        h.counter->clearCart();
        QVERIFY(h.counter->takeBack(back.key));
        QCOMPARE(h.counter->cart().guestName, QString("FLK10"));
        QVERIFY(h.counter->cart().discount);
        QVERIFY(h.counter->setAside().isEmpty());
    }

    // A send that needs the answer waits beside the cart from the moment the cart empties, with
    // Cancel: cancelled within the short wait, its cart comes back at once, and the platform's
    // answer then neither brings it back twice nor reaches the cashier as a refusal.
    void aSendWaitsApartFromTheStart()
    {
        Started s;
        s.rig.holdNewOrders();
        s.fillFirstCart();
        auto sending = start(s.counter->send());
        QTRY_COMPARE(s.rig.server.pending().size(), 1);
        QVERIFY(s.counter->cart().isEmpty());
        QCOMPARE(s.counter->setAside().size(), 1);
        const QString key = s.counter->setAside().first().key;
        QVERIFY(s.counter->waitsFor(key));
        s.counter->stopWaiting(key);
        QVERIFY(!s.counter->waitsFor(key));
        QVERIFY(s.counter->setAside().isEmpty());
        QCOMPARE(s.counter->cart().guestName, QStringLiteral("FLK10"));
        s.rig.server.pending().first()->respond(FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED"));
        QTRY_VERIFY(sending->done);
        QVERIFY(sending->value && sending->value->setAside);
        QCOMPARE(sending->value->key, key);
        QCOMPARE(s.counter->cart().guestName, QStringLiteral("FLK10"));
        QCOMPARE(s.counter->cart().lines.size(), 1);
        QVERIFY(s.counter->cart().discount);
        QVERIFY(s.counter->setAside().isEmpty());
    }

    // Lines rung up while a sale that needs the platform's answer is out belong to the next
    // customer: its answer, taken or refused, never clears them nor mixes the two carts.
    void linesRungUpDuringASendStayWithTheNextCart_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("setAsideLeft");
        QTest::newRow("taken") << FakeResponse::json(posOrderJson("o1", 101)) << 0;
        QTest::newRow("approval asked") << FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED") << 1;
    }
    void linesRungUpDuringASendStayWithTheNextCart()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(int, setAsideLeft);
        Started s;
        s.rig.holdNewOrders();
        s.fillFirstCart();
        auto sending = start(s.counter->send());
        QTRY_COMPARE(s.rig.server.pending().size(), 1);
        s.counter->setGuest("FLK11");
        s.counter->addLine(lineOf(*s.counter, "tea", 2));
        s.rig.server.pending().first()->respond(answer);
        QTRY_VERIFY(sending->done);
        QCOMPARE(s.counter->cart().guestName, QStringLiteral("FLK11"));
        QCOMPARE(s.counter->cart().lines.size(), 1);
        QCOMPARE(s.counter->cart().lines.first().quantity, 2);
        QVERIFY(!s.counter->cart().discount);
        QCOMPARE(s.counter->setAside().size(), setAsideLeft);
    }

    // A sale that cannot be saved on this computer is never reported saved: it goes straight to the
    // platform, and when that fails too its cart comes back whole, the failure saying why it was
    // not saved. The counter tells of the problem as soon as it knows it, and stops once a save goes
    // through again.
    void aSaleThatCannotBeSavedKeepsItsCart_data()
    {
        QTest::addColumn<QueueFile>("file");
        QTest::addColumn<StoreProblem>("problem");
        QTest::newRow("folder not writable") << QueueFile::unwritable << StoreProblem::notWritable;
        QTest::newRow("stored text unreadable") << QueueFile::unreadable << StoreProblem::blocked;
    }
    void aSaleThatCannotBeSavedKeepsItsCart()
    {
        QFETCH(QueueFile, file);
        QFETCH(StoreProblem, problem);
        Started s({1h, 1h}, fastCounterTiming(), file);
        QCOMPARE(s.counter->storageProblem(), std::optional(problem));
        const auto fill = [&s] {
            s.counter->setGuest("FLK10");
            s.counter->addLine(lineOf(*s.counter, "pizza"));
        };
        fill();
        const QList<std::pair<FakeResponse, ActionFailKind>> failures{
            {FakeResponse::closeMidway(), ActionFailKind::network},
            {FakeResponse::error(409, "ITEM_UNAVAILABLE"), ActionFailKind::unavailable}};
        for (const auto& [answer, kind] : failures) {
            s.rig.failure = answer;
            auto sent = s.rig.run(s.counter->send());
            const std::optional<ActionFailure> failure = sent->errorAs<ActionFailure>();
            QVERIFY(failure);
            QCOMPARE(failure->kind(), kind);
            QCOMPARE(failure->notSaved(), std::optional(problem));
            QCOMPARE(s.counter->cart().guestName, QString("FLK10"));
            QCOMPARE(s.counter->cart().lines.size(), 1);
            QVERIFY(s.counter->queue().isEmpty());
            QVERIFY(s.counter->setAside().isEmpty());
        }
        // The platform answers: the sale is made, sent without being kept.
        s.rig.failure.reset();
        auto sent = s.rig.run(s.counter->send());
        QVERIFY(sent->value && sent->value->order);
        QVERIFY(s.counter->cart().isEmpty());
        QCOMPARE(s.rig.taken.size(), 1);
        QCOMPARE(s.counter->storageProblem(), std::optional(problem));
        if (file != QueueFile::unwritable)
            return;
        // The folder can be written again: the next sale is saved, and the problem is gone.
        QVERIFY(QFile::remove(s.rig.dir.filePath("taken")));
        fill();
        s.rig.failure = FakeResponse::closeMidway();
        sent = s.rig.run(s.counter->send());
        QVERIFY(sent->value && sent->value->saved());
        QCOMPARE(s.counter->queue().size(), 1);
        QCOMPARE(s.counter->storageProblem(), std::optional<StoreProblem>());
    }

    // A sale that cannot be saved and gets no answer in time waits apart as any direct send; when
    // the client gives up it comes back whole, and the cashier is told it was neither sent nor saved.
    void anUnsavedSaleWithoutAnAnswerComesBack()
    {
        Hurried h(QueueFile::unwritable);
        std::optional<ActionFailure> told;
        connect(h.counter.get(), &PosController::cameBack,
                [&](const QString&, const ActionFailure& failure) { told = failure; });
        h.rig.holdNewOrders();
        h.counter->setGuest("FLK10");
        h.counter->addLine(lineOf(*h.counter, "pizza"));
        auto sent = h.rig.run(h.counter->send());
        QVERIFY(sent->value && sent->value->setAside);
        QVERIFY(h.counter->cart().isEmpty());
        QTRY_VERIFY(told);
        QCOMPARE(told->kind(), ActionFailKind::network);
        QCOMPARE(told->notSaved(), std::optional(StoreProblem::notWritable));
        QCOMPARE(h.counter->cart().guestName, QString("FLK10"));
        QCOMPARE(h.counter->cart().lines.size(), 1);
        QVERIFY(h.counter->setAside().isEmpty());
        QVERIFY(h.counter->queue().isEmpty());
    }

    void aRefreshDropsATabPaidElsewhere()
    {
        Started s;
        s.rig.tabs = QJsonArray{posOrderJson("t5", 50, "TABLE", "5")};
        s.rig.run(s.counter->refreshTabs());
        s.counter->openTab(s.counter->tabs().first());
        QCOMPARE(s.counter->cart().tableLabel, QStringLiteral("5"));
        QJsonObject updated = posOrderJson("t5", 50, "TABLE", "5");
        updated.insert("dueMinor", 100);
        s.rig.tabs = QJsonArray{updated};
        s.rig.run(s.counter->refreshTabs());
        QCOMPARE(s.counter->activeTab()->dueMinor, 100);
        s.rig.tabs = QJsonArray{};
        s.rig.run(s.counter->refreshTabs());
        QVERIFY(!s.counter->activeTab());
    }

    void resumingAHoldSkipsWhatTheMenuLost()
    {
        Started s;
        const QJsonObject held{
            {"type", "TABLE"},
            {"tableLabel", "3"},
            {"rush", true},
            {"lines", QJsonArray{QJsonObject{{"itemId", "tea"}, {"sizeId", "tea-s"}, {"quantity", 2}},
                                 QJsonObject{{"itemId", "gone"}, {"sizeId", "gone-s"}, {"quantity", 1}},
                                 QJsonObject{{"itemId", "tea"}, {"sizeId", "tea-s"}}}}};
        s.rig.server.on("POST", "/organizations/{org}/pos/holds/{id}/take",
                        FakeResponse::json(QJsonObject{{"cart", held}}));
        auto resumed = s.rig.run(s.counter->resumeHold("h1"));
        QCOMPARE(*resumed->value, 1);
        QCOMPARE(s.counter->cart().lines.size(), 1);
        QCOMPARE(s.counter->cart().lines.first().quantity, 3);
        QCOMPARE(s.counter->cart().lines.first().item.sizes.first().priceMinor, 45000);
        QCOMPARE(s.counter->cart().tableLabel, QStringLiteral("3"));
        QVERIFY(s.counter->cart().rush);
    }

    // A held cart is resumed with the menu as it is now: loaded first, so a counter that started
    // without its menu serves the held lines; while the menu cannot be had, or when nothing of the
    // held cart is on it any more, the hold stays on the platform instead of coming back empty.
    void resumingAHoldLoadsTheMenuFirst_data()
    {
        QTest::addColumn<bool>("menuBack");
        QTest::addColumn<bool>("itemsGone");
        QTest::addColumn<int>("lines");
        QTest::addColumn<std::optional<ActionFailKind>>("failure");
        QTest::newRow("menu back") << true << false << 2 << std::optional<ActionFailKind>();
        QTest::newRow("menu still out") << false << false << 0 << std::optional(ActionFailKind::network);
        QTest::newRow("every item gone") << true << true << 0 << std::optional(ActionFailKind::unavailable);
    }
    void resumingAHoldLoadsTheMenuFirst()
    {
        QFETCH(bool, menuBack);
        QFETCH(bool, itemsGone);
        QFETCH(int, lines);
        QFETCH(std::optional<ActionFailKind>, failure);
        CounterRig rig;
        const QJsonObject held{{"lines", QJsonArray{QJsonObject{{"itemId", "tea"}, {"sizeId", "tea-s"}},
                                                    QJsonObject{{"itemId", "pizza"}, {"sizeId", "pizza-s"}}}}};
        rig.server.on("GET", "/organizations/{org}/pos/holds",
                      FakeResponse::json(QJsonArray{QJsonObject{{"id", "h1"}, {"label", "Amine"}, {"cart", held}}}));
        rig.server.on("POST", "/organizations/{org}/pos/holds/{id}/take",
                      FakeResponse::json(QJsonObject{{"cart", held}}));
        rig.server.on("GET", kMenu, FakeResponse::closeMidway());
        auto store = rig.store();
        auto counter = rig.counter(*store);
        rig.run(counter->start());
        QVERIFY(counter->menu().isEmpty());
        if (menuBack)
            rig.server.on("GET", kMenu,
                          FakeResponse::json(itemsGone ? QJsonArray{menuItemJson("soup", "mains")} : rig.menu));
        auto resumed = rig.run(counter->resumeHold("h1"));
        QCOMPARE(counter->cart().lines.size(), lines);
        QCOMPARE(resumed->errorAs<ActionFailure>() ? std::optional(resumed->errorAs<ActionFailure>()->kind())
                                                   : std::optional<ActionFailKind>(),
                 failure);
        QCOMPARE(rig.server.count("POST", "/organizations/r1/pos/holds/h1/take"), failure ? 0 : 1);
    }

    // A held line of no units or fewer (never one the counter held) is left out, so that sending the
    // resumed cart posts only the lines that make sense; alone, it leaves nothing to send.
    void aHeldLineOfNoUnitsIsNeverSent_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::newRow("none") << 0;
        QTest::newRow("negative") << -3;
    }
    void aHeldLineOfNoUnitsIsNeverSent()
    {
        QFETCH(int, quantity);
        Started s;
        const QJsonObject bad{{"itemId", "tea"}, {"sizeId", "tea-s"}, {"quantity", quantity}};
        const QJsonObject good{{"itemId", "soup"}, {"sizeId", "soup-s"}, {"quantity", 2}};
        s.rig.server.on("POST", "/organizations/{org}/pos/holds/{id}/take",
                        FakeResponse::json(QJsonObject{{"cart", QJsonObject{{"lines", QJsonArray{bad, good}}}}}));
        auto resumed = s.rig.run(s.counter->resumeHold("h1"));
        QCOMPARE(*resumed->value, 1);
        QCOMPARE(s.counter->cart().lines.size(), 1);
        s.rig.run(s.counter->send());
        const QList<RecordedRequest> posts = s.rig.server.requests("POST", "/organizations/r1/pos/orders");
        QCOMPARE(posts.size(), 1);
        const QJsonArray lines = posts.first().object().value("lines").toArray();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().toObject().value("itemId").toString(), QStringLiteral("soup"));
        QCOMPARE(lines.first().toObject().value("quantity").toInt(), 2);

        s.rig.server.on("POST", "/organizations/{org}/pos/holds/{id}/take",
                        FakeResponse::json(QJsonObject{{"cart", QJsonObject{{"lines", QJsonArray{bad}}}}}));
        resumed = s.rig.run(s.counter->resumeHold("h2"));
        QCOMPARE(*resumed->value, 1);
        QVERIFY(s.counter->cart().isEmpty());
        s.rig.run(s.counter->send());
        s.rig.run(s.counter->refreshTabs());
        QCOMPARE(s.rig.server.requests("POST", "/organizations/r1/pos/orders").size(), 1);
    }

    // The Z report says nothing of the counter's connection: its answer lost never turns the offline
    // strip on, nor does its answer turn it off; the counter's polls decide.
    void theZReportLeavesTheConnectionToThePolls()
    {
        Started s;
        s.rig.server.on("GET", "/organizations/{org}/pos/z-report", FakeResponse::closeMidway());
        auto report = s.rig.run(s.counter->zReport(std::nullopt));
        QCOMPARE(report->errorAs<ActionFailure>()->kind(), ActionFailKind::network);
        QVERIFY(s.counter->online());

        s.rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
        s.rig.run(s.counter->refreshTabs());
        QVERIFY(!s.counter->online());
        s.rig.server.on("GET", "/organizations/{org}/pos/z-report", FakeResponse::json(QJsonObject{}));
        report = s.rig.run(s.counter->zReport(QStringLiteral("2026-12-14")));
        QVERIFY(!s.counter->online());
    }

    void shiftActions()
    {
        Started s;
        s.rig.server.on("POST", "/organizations/{org}/pos/shifts/{id}/close",
                        FakeResponse::json(QJsonObject{{"shift", QJsonObject{{"id", "s1"}, {"expectedMinor", 7000}}}}));
        auto closed = s.rig.run(s.counter->closeShift(6900, {}));
        QCOMPARE(closed->value->expectedMinor, 7000);
        QVERIFY(!s.counter->shift());
        const QJsonObject body =
            s.rig.server.requests("POST", "/organizations/r1/pos/shifts/s1/close").first().object();
        QVERIFY(body.contains("opKey") && !body.contains("note"));
        // Closed meanwhile on another device: nothing is sent.
        closed = s.rig.run(s.counter->closeShift(6900, {}));
        QCOMPARE(closed->errorAs<ActionFailure>()->kind(), ActionFailKind::noShift);
        QCOMPARE(s.rig.server.count("POST", "/organizations/r1/pos/shifts/s1/close"), 1);
    }
};

QTEST_GUILESS_MAIN(PosControllerTest)
#include "pos_controller_test.moc"
