#include "tests/restaurant/counter/started_counter.h"
#include "velmora_foundation/core/api/action_failure.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

// The sale at the counter: the cart, its send (queued or direct), the carts that wait apart for
// their answer, and the open tab the cart is for.
class PosSaleTest : public QObject
{
    Q_OBJECT

private slots:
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
        // A captive portal's page is no sale made: no connection, the cart stays.
        s.rig.failure = FakeResponse::raw(200, "<html><body>Wi-Fi login</body></html>", "text/html");
        sent = s.rig.run(s.counter->send());
        QCOMPARE(sent->errorAs<ActionFailure>()->kind(), ActionFailKind::network);
        QVERIFY(!s.counter->online());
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
};

QTEST_GUILESS_MAIN(PosSaleTest)
#include "pos_sale_test.moc"
