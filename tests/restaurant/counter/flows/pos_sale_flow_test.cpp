#include "tests/restaurant/counter/counter_rig.h"
#include "velmora_restaurant/counter/state/customer_display_publisher.h"
#include "velmora_restaurant/counter/state/pos_sale_flow.h"
#include "velmora_restaurant/counter/state/with_approval.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

#include <qcoro/qcorotimer.h>

Q_DECLARE_METATYPE(std::optional<velmora::ActionFailKind>)
Q_DECLARE_METATYPE(std::optional<velmora::PayResult>)
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kNewOrders = QStringLiteral("/organizations/{org}/pos/orders");

// The cashier's screen with its answers given beforehand: the PINs typed in turn (none: the
// question left), the payment taken, the label of a held cart, and a log of what it was asked and
// shown.
struct CannedScreen
{
    // The page it stands for, which attaches it.
    QObject page;
    QList<std::optional<QString>> pins;
    std::optional<PayResult> payment;
    std::optional<QString> holdLabel;
    int holdAsked{0};
    // Each PIN question: whether it said the last PIN was wrong.
    QList<bool> pinAsked;
    QList<QString> paymentAsked;
    struct Paid
    {
        QString orderId;
        qint64 changeMinor;
        std::function<void()> printAgain;
    };
    QList<Paid> paid;
    // Whether the screen can ask a question when the flow goes on by itself.
    bool free{true};
    // What the cashier was told of sends that went on by themselves.
    QList<PosSaleFlow::Sent> told;

    static QCoro::Task<std::optional<QString>> answerPin(CannedScreen* screen, bool wrongPin)
    {
        screen->pinAsked.append(wrongPin);
        co_return screen->pins.isEmpty() ? std::nullopt : screen->pins.takeFirst();
    }
    static QCoro::Task<std::optional<PayResult>> answerPayment(CannedScreen* screen, PosOrder order)
    {
        screen->paymentAsked.append(order.id);
        co_return screen->payment;
    }
    static QCoro::Task<> showPaid(CannedScreen* screen, PosOrder order, qint64 changeMinor,
                                  std::function<void()> printAgain)
    {
        screen->paid.append({order.id, changeMinor, std::move(printAgain)});
        co_return;
    }

    static QCoro::Task<std::optional<QString>> answerHold(CannedScreen* screen)
    {
        ++screen->holdAsked;
        co_return screen->holdLabel;
    }

    ManagerPinQuestion pinQuestion()
    {
        return [this](bool wrongPin) { return answerPin(this, wrongPin); };
    }
    PosSaleFlow::Screen screen()
    {
        PosSaleFlow::Screen screen;
        screen.managerPin = pinQuestion();
        screen.payment = [this](PosOrder order) { return answerPayment(this, std::move(order)); };
        screen.paid = [this](PosOrder order, qint64 changeMinor, std::function<void()> printAgain) {
            return showPaid(this, std::move(order), changeMinor, std::move(printAgain));
        };
        screen.holdLabel = [this] { return answerHold(this); };
        screen.canAsk = [this] { return free; };
        screen.tell = [this](PosSaleFlow::Sent sent) { told.append(sent); };
        return screen;
    }
};

// A started counter of restaurant r1 with a tea and a pizza on its menu, the fake platform's
// receipts, and the sale flow over them with the canned screen.
struct SaleRig : CounterRig
{
    std::unique_ptr<PosQueueFileStore> queueStore = store();
    std::unique_ptr<PosController> pos;
    CustomerDisplayPublisher display;
    PosPrintPrefs prefs;
    PrintService print{ticketData, QStringLiteral("r1"), nullptr,
                       PrintService::Sources{[] { return QStringLiteral("en"); }, [] { return 80; },
                                             [] { return QStringLiteral("Dar"); }},
                       QString()};
    CannedScreen answers;
    std::unique_ptr<PosSaleFlow> flow;

    // `answerWait`: how long a send waits for the platform before the counter goes on.
    explicit SaleRig(std::chrono::milliseconds answerWait = 4s) : pos(counter(*queueStore, "r1", {1h, 1h, answerWait}))
    {
        server.on("GET", "/organizations/{org}/receipts/orders/{id}", FakeResponse::json(QJsonObject{}));
        run(pos->start());
        flow = std::make_unique<PosSaleFlow>(*pos, &print, &prefs);
        PosSaleFlow::Screen screen = answers.screen();
        screen.display = &display;
        flow->attach(&answers.page, std::move(screen));
    }

    // A tea in the cart; with a discount the cart goes to the platform directly, where a
    // manager's approval may be asked for.
    void fillCart(bool discounted)
    {
        for (const MenuItem& item : pos->menu()) {
            if (item.id == u"tea")
                pos->addLine(CartLine{item, item.sizes.first(), {}, 1, {}});
        }
        if (discounted)
            pos->setDiscount(DiscountDraft::ofPercent(10, "friend"));
    }
    // The platform answers the new orders' posts in turn with `answers` (taking the sale with its
    // usual answer once they run out), each `lateMs` late, and notes the manager's PIN of each (""
    // without).
    void answerNewOrders(QList<FakeResponse> refusals, int lateMs = 0)
    {
        server.on("POST", kNewOrders, [this, refusals, lateMs](const RecordedRequest& request) mutable {
            postedPins.append(request.object().value("managerPin").toString());
            if (!refusals.isEmpty())
                return refusals.takeFirst().after(lateMs);
            return operation(request).after(lateMs);
        });
    }
    QStringList postedPins;

    int receiptAsks() const { return server.count("GET", "/organizations/r1/receipts/orders/o1"); }
    int tabReads() const { return server.count("GET", "/organizations/r1/pos/orders"); }
};

PayResult payment(bool paid, qint64 changeMinor, bool queued = false)
{
    return PayResult{openOrder("o1", 100), paid, changeMinor, queued};
}

} // namespace

class PosSaleFlowTest : public QObject
{
    Q_OBJECT

private slots:
    // The manager's approval, as long as the platform wants it: each refusal of approval or of the
    // PIN asks again (saying when the PIN was wrong), and the cart goes with the PIN typed. A
    // question left sends nothing more and keeps the cart; another refusal is told.
    void theSendAsksForApprovalAsLongAsThePlatformWantsIt_data()
    {
        const FakeResponse approval = FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED");
        const FakeResponse wrongPin = FakeResponse::error(403, "INVALID_MANAGER_PIN");
        const FakeResponse locked = FakeResponse::error(403, "APPROVAL_LOCKED");
        const std::optional<QString> left;
        QTest::addColumn<QList<FakeResponse>>("refusals");
        QTest::addColumn<QList<std::optional<QString>>>("pins");
        QTest::addColumn<QList<bool>>("pinAsked");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<std::optional<ActionFailKind>>("told");
        QTest::addColumn<bool>("sent");
        const std::optional<ActionFailKind> none;

        QTest::newRow("approved after a wrong PIN")
            << QList<FakeResponse>{approval, wrongPin} << QList<std::optional<QString>>{"1111", "1234"}
            << QList<bool>{false, true} << QStringList{"", "1111", "1234"} << none << true;
        QTest::newRow("no approval needed") << QList<FakeResponse>{} << QList<std::optional<QString>>{} << QList<bool>{}
                                            << QStringList{""} << none << true;
        QTest::newRow("PIN question left") << QList<FakeResponse>{approval} << QList<std::optional<QString>>{left}
                                           << QList<bool>{false} << QStringList{""} << none << false;
        QTest::newRow("PIN question left after a wrong PIN")
            << QList<FakeResponse>{approval, wrongPin} << QList<std::optional<QString>>{"1111", left}
            << QList<bool>{false, true} << QStringList{"", "1111"} << none << false;
        QTest::newRow("locked after a PIN")
            << QList<FakeResponse>{approval, locked} << QList<std::optional<QString>>{"1111"} << QList<bool>{false}
            << QStringList{"", "1111"} << std::optional(ActionFailKind::locked) << false;
        QTest::newRow("no shift") << QList<FakeResponse>{FakeResponse::error(409, "NO_OPEN_SHIFT")}
                                  << QList<std::optional<QString>>{} << QList<bool>{} << QStringList{""}
                                  << std::optional(ActionFailKind::noShift) << false;
    }
    void theSendAsksForApprovalAsLongAsThePlatformWantsIt()
    {
        QFETCH(QList<FakeResponse>, refusals);
        QFETCH(QList<std::optional<QString>>, pins);
        QFETCH(QList<bool>, pinAsked);
        QFETCH(QStringList, posted);
        QFETCH(std::optional<ActionFailKind>, told);
        QFETCH(bool, sent);
        SaleRig rig;
        rig.answerNewOrders(refusals);
        rig.answers.pins = pins;
        rig.fillCart(true);
        auto outcome = rig.run(rig.flow->send(false));
        QVERIFY(!outcome->failed());
        QCOMPARE(rig.answers.pinAsked, pinAsked);
        QCOMPARE(rig.postedPins, posted);
        QCOMPARE(outcome->value->refused ? std::optional(outcome->value->refused->kind()) : std::nullopt, told);
        QVERIFY(!outcome->value->saved);
        QCOMPARE(rig.taken.size(), sent ? 1 : 0);
        // A cart that did not go stays as it was, discount and all, to be sent again.
        QCOMPARE(rig.pos->cart().isEmpty(), sent);
        QCOMPARE(rig.pos->cart().discount.has_value(), !sent);
        QVERIFY(rig.answers.paymentAsked.isEmpty());
        QVERIFY(!rig.flow->sending());
    }

    // The platform refused the first send late (the cart came back by itself): the PIN is asked
    // for before anything is sent again.
    void aLateRefusalAsksForThePinFirst()
    {
        SaleRig rig;
        rig.answerNewOrders({});
        rig.answers.pins = {QStringLiteral("1234")};
        rig.fillCart(true);
        auto outcome =
            rig.run(rig.flow->send(false, ActionFailure(ActionFailKind::needsApproval, "MANAGER_APPROVAL_REQUIRED")));
        QCOMPARE(rig.answers.pinAsked, QList<bool>{false});
        QCOMPARE(rig.postedPins, QStringList{"1234"});
        QVERIFY(!outcome->value->refused);
        QVERIFY(rig.pos->cart().isEmpty());
    }

    // One send at a time: a second one while the first waits sends nothing. The flow says it is
    // sending until the first ends.
    void oneSendAtATime()
    {
        SaleRig rig;
        rig.fillCart(true);
        rig.holdNewOrders();
        QSignalSpy changed(rig.flow.get(), &PosSaleFlow::changed);
        auto first = start(rig.flow->send(false));
        QVERIFY(rig.flow->sending());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        rig.fillCart(false);
        auto second = rig.run(rig.flow->send(false));
        QVERIFY(!second->value->refused && !second->value->saved);
        rig.releaseNewOrders();
        VM_AWAIT(first);
        QVERIFY(!rig.flow->sending());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(rig.posted.size(), 1);
        QCOMPARE(rig.pos->cart().lines.size(), 1);
    }

    // The flow went away while the platform was asked: its answer asks nothing more.
    void aFlowGoneDuringTheRequestAsksNothing()
    {
        SaleRig rig;
        rig.fillCart(true);
        rig.holdNewOrders();
        auto outcome = start(rig.flow->send(false));
        QTRY_COMPARE(rig.server.pending().size(), 1);
        rig.flow.reset();
        rig.server.pending().first()->respond(FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED"));
        VM_AWAIT(outcome);
        QVERIFY(rig.answers.pinAsked.isEmpty());
        QCOMPARE(rig.server.count("POST", "/organizations/r1/pos/orders"), 1);
    }

    // A sale the platform could not be reached for is kept on this computer, and the cashier is
    // told so; nothing is paid.
    void aSaleWithoutConnectionIsSaved()
    {
        SaleRig rig;
        rig.failure = FakeResponse::closeMidway();
        rig.fillCart(false);
        auto outcome = rig.run(rig.flow->send(true));
        QVERIFY(outcome->value->saved);
        QVERIFY(outcome->value->unpaid);
        QVERIFY(!outcome->value->refused);
        QCOMPARE(rig.pos->queue().size(), 1);
        QVERIFY(rig.answers.paymentAsked.isEmpty());
    }

    // A discounted send on a platform slower than the counter's wait ends at once, its cart set
    // aside; the flow goes on as the answers come: the manager's PIN when the platform asks for one,
    // then, for "send and pay", the payment of the order it made. When the cashier is busy elsewhere
    // as the order comes, they are told it waits in the open tabs to be paid.
    void aSendGoesOnWhenItsAnswerComesLate_data()
    {
        QTest::addColumn<bool>("approval");
        QTest::addColumn<bool>("thenPay");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("toldUnpaid");
        QTest::newRow("approval asked late, then paid")
            << true << true << true << QStringList{"", "1234"} << true << false;
        QTest::newRow("made late, then paid") << false << true << true << QStringList{""} << true << false;
        QTest::newRow("made late while the cashier is busy")
            << false << true << false << QStringList{""} << false << true;
        QTest::newRow("approval asked late, sent without payment")
            << true << false << true << QStringList{"", "1234"} << false << false;
    }
    void aSendGoesOnWhenItsAnswerComesLate()
    {
        QFETCH(bool, approval);
        QFETCH(bool, thenPay);
        QFETCH(bool, free);
        QFETCH(QStringList, posted);
        QFETCH(bool, paid);
        QFETCH(bool, toldUnpaid);
        SaleRig rig(200ms);
        const QList<FakeResponse> refusals{FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED")};
        rig.answerNewOrders(approval ? refusals : QList<FakeResponse>{}, 600);
        rig.answers.pins = {QStringLiteral("1234")};
        rig.answers.payment = payment(true, 0);
        rig.answers.free = free;
        rig.fillCart(true);
        auto outcome = rig.run(rig.flow->send(thenPay));
        QVERIFY(!outcome->value->refused && !outcome->value->saved && !outcome->value->unpaid);
        QVERIFY(rig.pos->waitsFor(rig.pos->setAside().first().key));
        QVERIFY(rig.answers.pinAsked.isEmpty());
        QVERIFY(!rig.flow->sending());

        QTRY_COMPARE(rig.taken.size(), 1);
        QTRY_VERIFY(rig.pos->setAside().isEmpty());
        rig.run(rig.pos->refreshTabs());
        QCOMPARE(rig.postedPins, posted);
        QCOMPARE(rig.answers.pinAsked, approval ? QList<bool>{false} : QList<bool>{});
        QCOMPARE(rig.answers.paymentAsked, paid ? QList<QString>{"o1"} : QList<QString>{});
        QCOMPARE(rig.answers.paid.size(), paid ? 1 : 0);
        QCOMPARE(rig.answers.told.size(), toldUnpaid ? 1 : 0);
        if (toldUnpaid) {
            QVERIFY(rig.answers.told.first().unpaid);
            QCOMPARE(rig.answers.told.first().number, std::optional<qint64>(100));
        }
        QVERIFY(!rig.flow->sending() && !rig.flow->paying());
    }

    // "Send and pay" takes the payment of the order the platform made; a send alone takes none.
    void onlySendAndPayTakesThePayment_data()
    {
        QTest::addColumn<bool>("thenPay");
        QTest::newRow("send and pay") << true;
        QTest::newRow("send") << false;
    }
    void onlySendAndPayTakesThePayment()
    {
        QFETCH(bool, thenPay);
        SaleRig rig;
        rig.fillCart(false);
        auto outcome = rig.run(rig.flow->send(thenPay));
        QVERIFY(!outcome->value->refused && !outcome->value->saved);
        QCOMPARE(rig.taken.size(), 1);
        QCOMPARE(rig.answers.paymentAsked, thenPay ? QList<QString>{"o1"} : QList<QString>{});
    }

    // After any payment the open tabs are read again. Paid in full, the display thanks the
    // customer, the receipt prints by itself when this computer prints receipts, the paid screen
    // shows the change, and from it the receipt prints again. A part payment, one kept to be sent
    // later, or none, ends nothing.
    void aPaymentInFullEndsTheSale_data()
    {
        QTest::addColumn<std::optional<PayResult>>("paid");
        QTest::addColumn<bool>("autoReceipt");
        QTest::addColumn<bool>("tabsRead");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("receiptsPrinted");
        QTest::newRow("in full, receipt printed by itself")
            << std::optional(payment(true, 5000)) << true << true << true << 1;
        QTest::newRow("in full, receipt when asked") << std::optional(payment(true, 0)) << false << true << true << 0;
        QTest::newRow("in part") << std::optional(payment(false, 0)) << true << true << false << 0;
        QTest::newRow("kept to be sent") << std::optional(payment(false, 0, true)) << true << true << false << 0;
        QTest::newRow("payment left") << std::optional<PayResult>() << true << false << false << 0;
    }
    void aPaymentInFullEndsTheSale()
    {
        QFETCH(std::optional<PayResult>, paid);
        QFETCH(bool, autoReceipt);
        QFETCH(bool, tabsRead);
        QFETCH(bool, ended);
        QFETCH(int, receiptsPrinted);
        SaleRig rig;
        rig.prefs.setAutoReceipt(autoReceipt);
        rig.answers.payment = paid;
        const int tabReads = rig.tabReads();
        auto outcome = rig.run(rig.flow->pay(openOrder("o1", 100)));
        QVERIFY(!outcome->failed());
        QCOMPARE(rig.answers.paymentAsked, QList<QString>{"o1"});
        QCOMPARE(rig.tabReads() - tabReads, tabsRead ? 1 : 0);
        QCOMPARE(rig.display.paidShowing(), ended);
        QCOMPARE(rig.answers.paid.size(), ended ? 1 : 0);
        QTRY_COMPARE(rig.receiptAsks(), receiptsPrinted);
        if (ended) {
            QCOMPARE(rig.answers.paid.first().orderId, QStringLiteral("o1"));
            QCOMPARE(rig.answers.paid.first().changeMinor, paid->changeMinor);
            rig.answers.paid.first().printAgain();
            QTRY_COMPARE(rig.receiptAsks(), receiptsPrinted + 1);
        }
        // A later read of the tabs shows nothing else was printed meanwhile.
        rig.run(rig.pos->refreshTabs());
        QCOMPARE(rig.receiptAsks(), receiptsPrinted + (ended ? 1 : 0));
    }

    // Holding asks the label, then holds the cart under it, busy until the platform answered; its
    // refusal is handed back to be told, and a label left holds nothing.
    void holdingAsksTheLabelFirst_data()
    {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<FakeResponse>("platform");
        QTest::addColumn<std::optional<ActionFailKind>>("told");
        const FakeResponse held = FakeResponse::json(QJsonObject{{"id", "h1"}});
        QTest::newRow("held") << std::optional<QString>("Karim") << held << std::optional<ActionFailKind>();
        QTest::newRow("refused") << std::optional<QString>("Karim") << FakeResponse::error(409, "NO_OPEN_SHIFT")
                                 << std::optional(ActionFailKind::noShift);
        QTest::newRow("label left") << std::optional<QString>() << held << std::optional<ActionFailKind>();
    }
    void holdingAsksTheLabelFirst()
    {
        QFETCH(std::optional<QString>, label);
        QFETCH(FakeResponse, platform);
        QFETCH(std::optional<ActionFailKind>, told);
        SaleRig rig;
        rig.answers.holdLabel = label;
        rig.fillCart(false);
        rig.server.holdAll("POST", "/organizations/{org}/pos/holds");
        QSignalSpy changed(rig.flow.get(), &PosSaleFlow::changed);
        auto holding = start(rig.flow->hold());
        QCOMPARE(rig.answers.holdAsked, 1);
        if (label) {
            QVERIFY(rig.flow->holding());
            QTRY_COMPARE(rig.server.pending().size(), 1);
            QCOMPARE(rig.server.pending().first()->request().object().value("label").toString(), *label);
            rig.server.pending().first()->respond(platform);
        }
        VM_AWAIT(holding);
        QCOMPARE(*holding->value ? std::optional((*holding->value)->kind()) : std::nullopt, told);
        QVERIFY(!rig.flow->holding());
        QCOMPARE(changed.count(), label ? 2 : 0);
        QCOMPARE(rig.server.count("POST", "/organizations/r1/pos/holds"), label ? 1 : 0);
        QCOMPARE(rig.pos->cart().isEmpty(), label && !told);
    }

    // A screen attached in place of another is told from then on; the one before, detached late,
    // takes nothing of it. What ended while no screen was attached is kept and told to the next
    // one once the event loop turns.
    void theScreenAttachedLastIsTold()
    {
        SaleRig rig(200ms);
        const FakeResponse unavailable = FakeResponse::error(409, "ITEM_UNAVAILABLE");
        rig.answerNewOrders({unavailable, unavailable}, 600);
        CannedScreen second;
        rig.flow->attach(&second.page, second.screen());
        rig.flow->detach(&rig.answers.page);
        rig.fillCart(true);
        const auto sendAside = [&rig] {
            rig.run(rig.flow->sendAndTell(false));
            QVERIFY(rig.pos->cart().isEmpty());
            // The platform's refusal brings the cart back.
            QTRY_VERIFY(!rig.pos->cart().isEmpty());
        };
        sendAside();
        QCOMPARE(second.told.size(), 1);
        QCOMPARE(second.told.first().refused->kind(), ActionFailKind::unavailable);

        rig.flow->detach(&second.page);
        sendAside();
        CannedScreen third;
        rig.flow->attach(&third.page, third.screen());
        QVERIFY(third.told.isEmpty());
        QTRY_COMPARE(third.told.size(), 1);
        QCOMPARE(third.told.first().refused->kind(), ActionFailKind::unavailable);
        QCOMPARE(second.told.size(), 1);
        QVERIFY(rig.answers.told.isEmpty());
    }

    // Without a screen the flow asks nothing: an order made for "send and pay" is left to the open
    // tabs, a manager's approval sends nothing more and keeps the cart, and nothing is held.
    void withoutAScreenNothingIsAsked()
    {
        SaleRig rig;
        rig.flow->detach(&rig.answers.page);
        rig.answerNewOrders({});
        rig.fillCart(false);
        auto paid = rig.run(rig.flow->send(true));
        QVERIFY(paid->value->unpaid && !paid->value->saved);
        QCOMPARE(paid->value->number, std::optional<qint64>(100));

        rig.answerNewOrders({FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED")});
        rig.fillCart(true);
        auto approved = rig.run(rig.flow->send(false));
        QVERIFY(!approved->value->refused && !approved->value->unpaid);
        QCOMPARE(rig.postedPins, (QStringList{"", ""}));

        auto held = rig.run(rig.flow->hold());
        QVERIFY(!*held->value);
        QVERIFY(rig.answers.paymentAsked.isEmpty() && rig.answers.pinAsked.isEmpty());
        QCOMPARE(rig.answers.holdAsked, 0);
        QCOMPARE(rig.pos->cart().lines.size(), 1);
        QVERIFY(!rig.flow->sending() && !rig.flow->paying() && !rig.flow->holding());
    }

    // A failure that is not the counter's reaches the caller of the approval.
    void otherFailuresPassOnThroughTheApproval()
    {
        QObject guard;
        CannedScreen answers;
        const std::function<QCoro::Task<int>(std::optional<QString>)> action = [](std::optional<QString>) {
            return unreadable();
        };
        auto outcome = start(withApproval<int>(&guard, answers.pinQuestion(), action));
        VM_AWAIT(outcome);
        QVERIFY(outcome->errorAs<std::runtime_error>());
        QVERIFY(answers.pinAsked.isEmpty());
    }

private:
    static QCoro::Task<int> unreadable()
    {
        co_await QCoro::sleepFor(1ms);
        throw std::runtime_error("unreadable answer");
    }
};

QTEST_MAIN(PosSaleFlowTest)
#include "pos_sale_flow_test.moc"
