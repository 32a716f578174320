/*
 * Drives PayDialogModel through taking payment for one order, against a fake server that PayRig
 * supplies along with the counter and the order. Each test builds its own rig, so payments, queue
 * and preferences do not carry over from one test to the next. Answers come through the event
 * loop: tests wait with the QTRY macros for something to happen, and drain posted events or wait
 * for an idle client to show that nothing more does. Amounts are in minor units, 100 to the dinar,
 * while the text fields hold dinars: 120000 is shown as "1200".
 */
#include "tests/restaurant/counter/pay/pay_rig.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/counter/state/pay_dialog_model.h"
#include "velmora_restaurant/counter/state/quick_pay_prefs.h"

#include <QSignalSpy>
#include <QtTest>

// Data columns are stored by meta type, so PayMethod has to be known to Qt for the "method" column
// below.
Q_DECLARE_METATYPE(velmora::PayMethod)

using namespace velmora;
using namespace velmora::test;

namespace {

using Mode = PayDialogModel::SplitMode;
using Confirmation = PayDialogModel::Confirmation;

// Gives an optional so that a test can compare against "no error" as easily as against a kind,
// without dereferencing an error that is not there.
std::optional<ActionFailKind> errorKind(const PayDialogModel& model)
{
    return model.error() ? std::optional(model.error()->kind()) : std::nullopt;
}

// Confirms and waits for the platform's answer.
void confirmAndWait(PayDialogModel& model)
{
    QCOMPARE(model.confirm(), Confirmation::sent);
    // The model must be busy as soon as confirm() returns, before the event loop has had a chance
    // to deliver an answer.
    QVERIFY(model.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 10000);
}

} // namespace

class PayDialogModelTest : public QObject
{
    Q_OBJECT

private slots:
    // What one confirmation sends, or why it sends nothing, for a due of 1,200 DA.
    void confirmSendsOnePayment_data()
    {
        QTest::addColumn<PayMethod>("method");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tendered");
        // The payment object sent; empty when nothing may be sent.
        QTest::addColumn<QJsonObject>("sent");
        // The change the model shows before anything is confirmed. It is 0, not a negative number,
        // when the cash is short or does not read.
        QTest::addColumn<qint64>("change");

        // No tenderedMinor here: the field is sent only when the cash received is more than the
        // amount.
        const QJsonObject whole{{"method", "CASH"}, {"amountMinor", 120000}};
        QTest::newRow("cash with change")
            << PayMethod::cash << "1200"
            << "1500" << QJsonObject{{"method", "CASH"}, {"amountMinor", 120000}, {"tenderedMinor", 150000}}
            << qint64(30000);
        // Grouping spaces and a decimal comma are accepted, so "1 200,00" reads as 120000, equal
        // to the amount.
        QTest::newRow("cash tendered exactly") << PayMethod::cash << "1200"
                                               << "1 200,00" << whole << qint64(0);
        // Blank text counts as no cash entered rather than as text that does not read, so the
        // payment goes out as exact.
        QTest::newRow("cash without tendered") << PayMethod::cash << "1200"
                                               << "  " << whole << qint64(0);
        QTest::newRow("card leaves the tendered text out")
            << PayMethod::card << "1200"
            << "1500" << QJsonObject{{"method", "CARD"}, {"amountMinor", 120000}} << qint64(0);
        // A single decimal is tenths of a dinar: "250,5" is 25050, not 25005.
        QTest::newRow("transfer, a part with cents")
            << PayMethod::transfer << "250,5"
            << "" << QJsonObject{{"method", "TRANSFER"}, {"amountMinor", 25050}} << qint64(0);
        QTest::newRow("cash below the amount") << PayMethod::cash << "1200"
                                               << "1000" << QJsonObject{} << qint64(0);
        QTest::newRow("tendered does not read") << PayMethod::cash << "1200"
                                                << "12a" << QJsonObject{} << qint64(0);
        QTest::newRow("amount zero") << PayMethod::card << "0"
                                     << "" << QJsonObject{} << qint64(0);
        QTest::newRow("amount does not read") << PayMethod::card << "1.2.3"
                                              << "" << QJsonObject{} << qint64(0);
    }
    void confirmSendsOnePayment()
    {
        QFETCH(PayMethod, method);
        QFETCH(QString, amount);
        QFETCH(QString, tendered);
        QFETCH(QJsonObject, sent);
        QFETCH(qint64, change);

        PayRig pay;
        PayDialogModel model(*pay.counter, pay.order(), "en");
        // The dialog opens on the whole due, and a whole number of dinars is written without
        // decimals.
        QCOMPARE(model.amountText(), QStringLiteral("1200"));
        model.setMethod(method);
        model.setAmountText(amount);
        model.setTenderedText(tendered);
        QCOMPARE(model.changeMinor(), change);
        QSignalSpy finished(&model, &PayDialogModel::finished);
        if (sent.isEmpty()) {
            QCOMPARE(model.confirm(), Confirmation::notSent);
            // Every refused row gives the same kind, whether the text is unreadable, the amount is
            // zero or the cash is too little.
            QCOMPARE(errorKind(model), ActionFailKind::invalid);
            QVERIFY(!model.busy());
            // Posted events are run first, so that a request started from a deferred call would be
            // counted by the checks that follow.
            drainPostedEvents();
            QCOMPARE(requestsUnderWay(pay.rig.client), 0);
            QCOMPARE(pay.paymentsSent().size(), 0);
            return;
        }
        confirmAndWait(model);
        // Whole objects are compared, so an extra field, such as tenderedMinor on a card payment,
        // fails the row as surely as a wrong amount.
        QCOMPARE(pay.paymentsSent(), QList<QJsonObject>{sent});
        if (sent["amountMinor"].toInteger() < 120000) {
            // A part paid: the dialog stays, on what is left.
            QCOMPARE(finished.size(), 0);
            // 120000 less the 25050 paid leaves 94950, written with a comma and both decimals.
            QCOMPARE(model.amountText(), QStringLiteral("949,50"));
            QCOMPARE(model.closeResult()->order.paidMinor, 25050);
            return;
        }
        QCOMPARE(finished.size(), 1);
        QVERIFY(model.result()->paid);
        QVERIFY(!model.result()->queued);
        QCOMPARE(model.result()->changeMinor, change);
        QCOMPARE(model.result()->order.changeMinor, change);
        QCOMPARE(model.result()->order.dueMinor, 0);
    }

    // The issue behind the dialog's busy state: a second click while a payment is out sends nothing.
    void confirmWhileBusySendsNothing()
    {
        PayRig pay;
        // The server keeps the payment unanswered until the test responds, which holds the model
        // in its busy state for as long as the checks need.
        pay.rig.server.holdAll("POST", PayRig::payPath);
        PayDialogModel model(*pay.counter, pay.order(), "en");
        QCOMPARE(model.confirm(), Confirmation::sent);
        QVERIFY(!model.canConfirm());
        QVERIFY(!model.canClose());
        // Tried twice: here before the request is known to have reached the server, and again once
        // the server holds it.
        QCOMPARE(model.confirm(), Confirmation::notSent);
        QTRY_COMPARE(pay.rig.server.pending().size(), 1);
        QCOMPARE(model.confirm(), Confirmation::notSent);
        pay.rig.server.pending().first()->respond(pay.pay(pay.rig.server.pending().first()->request()));
        QTRY_VERIFY(model.result().has_value());
        QCOMPARE(pay.rig.server.count("POST", "/organizations/r1/pos/orders/t1/pay"), 1);
        // A finished dialog refuses as well: the model is no longer busy, but its result is set.
        QCOMPARE(model.confirm(), Confirmation::notSent);
    }

    // Follows an equal split from the first part to the last. Each successful payment moves the
    // model to the next part and puts that part's amount in the field; the third one covers the
    // due and sets the result.
    void equalSplitPaysPartByPart()
    {
        PayRig pay(90001);
        PayDialogModel model(*pay.counter, pay.order(), "fr");
        model.splitEqually(3);
        // The mode changes only when the split's answer arrives, hence the wait.
        QTRY_COMPARE(model.splitMode(), Mode::equal);
        // The parts must add up to the due exactly: 90001 over 3 is 30000 each with 1 left over,
        // which goes to the first part.
        QCOMPARE(model.equalParts(), (QList<qint64>{30001, 30000, 30000}));
        QCOMPARE(model.amountText(), QStringLiteral("300,01"));

        confirmAndWait(model);
        // The index counts from 0 while the labels count from 1, so index 1 is the part sent as
        // "Convive 2".
        QCOMPARE(model.partIndex(), 1);
        QCOMPARE(model.amountText(), QStringLiteral("300"));
        QCOMPARE(model.order().paidMinor, 30001);
        confirmAndWait(model);
        QCOMPARE(model.partIndex(), 2);
        confirmAndWait(model);
        QVERIFY(model.result()->paid);

        const QList<QJsonObject> sent = pay.paymentsSent();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0]["label"].toString(), QStringLiteral("Convive 1"));
        QCOMPARE(sent[1]["label"].toString(), QStringLiteral("Convive 2"));
        QCOMPARE(sent[2]["label"].toString(), QStringLiteral("Convive 3"));
        QCOMPARE(sent[2]["amountMinor"].toInteger(), 30000);
        // Equal parts belong to no particular lines; only a split by items names them.
        QVERIFY(!sent[0].contains("lineIds"));
    }

    // After the last part the order may still owe something (the platform's total moved): the
    // dialog goes back to paying the rest whole.
    void lastEqualPartLeavingADueReturnsToTheWhole()
    {
        PayRig pay(40000);
        PayDialogModel model(*pay.counter, pay.order(), "en");
        model.splitEqually(2);
        QTRY_COMPARE(model.splitMode(), Mode::equal);
        confirmAndWait(model);
        // Changed between the two parts of 20000: the second payment brings the paid sum to 40000
        // of 45000, so 5000 is still due.
        pay.tab["totalMinor"] = 45000;
        confirmAndWait(model);
        QVERIFY(!model.result());
        QCOMPARE(model.splitMode(), Mode::none);
        QCOMPARE(model.amountText(), QStringLiteral("50"));
    }

    // Checks both sides of the limit: 199 is refused, 200 gives two parts of 100. The refusal is
    // the model's own, made without asking the platform.
    void equalSplitNeedsTwoDinarsDue()
    {
        PayRig pay(199);
        PayDialogModel model(*pay.counter, pay.order(), "en");
        QVERIFY(!model.canSplitEqually());
        model.splitEqually(2);
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(pay.rig.client), 0);
        QCOMPARE(pay.splitsAsked(), 0);

        PayRig enough(200);
        PayDialogModel two(*enough.counter, enough.order(), "en");
        QVERIFY(two.canSplitEqually());
        two.splitEqually(2);
        QTRY_COMPARE(two.equalParts(), (QList<qint64>{100, 100}));
    }

    void splitByItemsPaysTheChosenLines()
    {
        PayRig pay;
        PayDialogModel model(*pay.counter, pay.order(), "en");
        model.splitByItems();
        QCOMPARE(model.splitMode(), Mode::items);
        // With no line chosen the share is 0, so there is nothing to pay yet.
        QVERIFY(!model.canConfirm());
        QCOMPARE(model.confirm(), Confirmation::notSent);

        model.toggleLine(3);
        QTRY_COMPARE(model.share(), 40000);
        model.toggleLine(1);
        QTRY_COMPARE(model.share(), 100000);
        QCOMPARE(model.amountText(), QStringLiteral("1000"));
        // Lines stay in the order they were chosen, and the payment sends them in that order.
        QCOMPARE(model.selectedLineIds(), (QList<qint64>{3, 1}));
        confirmAndWait(model);
        const QJsonObject first = pay.paymentsSent().first();
        QCOMPARE(first["lineIds"].toArray(), (QJsonArray{3, 1}));
        QCOMPARE(first["label"].toString(), QStringLiteral("Guest 1"));
        QCOMPARE(first["amountMinor"].toInteger(), 100000);

        // A part paid: back to the whole of what is left, the paid lines stay paid.
        QCOMPARE(model.splitMode(), Mode::none);
        QCOMPARE(model.share(), 0);
        QVERIFY(model.selectedLineIds().isEmpty());
        QCOMPARE(model.amountText(), QStringLiteral("200"));
        QCOMPARE(model.paidLines(), (QSet<qint64>{1, 3}));
        model.splitByItems();
        // A paid line cannot be chosen again; the toggle is ignored and asks for no share.
        model.toggleLine(1);
        QVERIFY(model.selectedLineIds().isEmpty());
        model.toggleLine(2);
        QTRY_COMPARE(model.share(), 20000);
        confirmAndWait(model);
        // The guest number goes on from the earlier payment, although the split was left and
        // entered again in between.
        QCOMPARE(pay.paymentsSent().last()["label"].toString(), QStringLiteral("Guest 2"));
        QVERIFY(model.result()->paid);
        QCOMPARE(pay.splitsAsked(), 3);
    }

    // An empty selection is worth 0 without any calculation by the platform, so the share is
    // checked straight after the second toggle, with no wait.
    void droppingTheLastLineClearsTheShareWithoutAsking()
    {
        PayRig pay;
        PayDialogModel model(*pay.counter, pay.order(), "en");
        model.splitByItems();
        model.toggleLine(2);
        QTRY_COMPARE(model.share(), 20000);
        model.toggleLine(2);
        QCOMPARE(model.share(), 0);
        QCOMPARE(pay.splitsAsked(), 1);
        QVERIFY(!model.canConfirm());
    }

    // Shares answered out of order: only the answer to the latest selection counts, and a mode
    // chosen meanwhile is not undone by a late answer.
    void staleSplitAnswersAreDropped()
    {
        PayRig pay;
        pay.rig.server.holdAll("POST", PayRig::splitPath);
        PayDialogModel model(*pay.counter, pay.order(), "en");
        model.splitByItems();
        model.toggleLine(1);
        model.toggleLine(2);
        QTRY_COMPARE(pay.splitsAsked(), 2);
        QTRY_COMPARE(pay.rig.server.pending().size(), 2);
        const auto held = pay.rig.server.pending();
        const auto answer = [&](const std::shared_ptr<PendingReply>& reply) {
            reply->respond(pay.split(reply->request()));
        };
        answer(held[1]);
        QTRY_COMPARE(model.share(), 80000);
        answer(held[0]);
        // Waiting for the share would prove nothing, as it already is 80000. The client must be
        // idle first, so that the late 60000 has arrived and had its chance to overwrite it.
        QVERIFY(waitUntilIdle(pay.rig.client));
        QCOMPARE(model.share(), 80000);
        QCOMPARE(model.amountText(), QStringLiteral("800"));

        model.splitEqually(2);
        QTRY_COMPARE(pay.splitsAsked(), 3);
        // The count alone does not show that the newest held reply is the equal split's, and
        // answering an older one would test nothing.
        QTRY_VERIFY(pay.rig.server.pending().last() != held[1]);
        model.fullAmount();
        answer(pay.rig.server.pending().last());
        QVERIFY(waitUntilIdle(pay.rig.client));
        QCOMPARE(model.splitMode(), Mode::none);
        QCOMPARE(model.amountText(), QStringLiteral("1200"));
    }

    // Split and share failures leave the mode, the share and the amount as they were.
    void splitFailuresKeepTheDialogAsItWas_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<ActionFailKind>("kind");
        // Whether a share request fails the same way (an answer without amounts is a share of 0).
        QTest::addColumn<bool>("shareFails");
        QTest::newRow("no connection") << FakeResponse::closeMidway() << ActionFailKind::network << true;
        QTest::newRow("order closed") << FakeResponse::error(409, "ORDER_CLOSED") << ActionFailKind::closed << true;
        QTest::newRow("unreadable answer") << FakeResponse::raw(200, "<html>") << ActionFailKind::generic << true;
        // The two requests treat this answer differently: an equal split without parts is an
        // error, while a share without an amount reads as 0, so the row skips the share check.
        QTest::newRow("answer without amounts")
            << FakeResponse::json(QJsonObject{}) << ActionFailKind::generic << false;
    }
    void splitFailuresKeepTheDialogAsItWas()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(ActionFailKind, kind);
        QFETCH(bool, shareFails);
        PayRig pay;
        PayDialogModel model(*pay.counter, pay.order(), "en");
        model.splitByItems();
        model.toggleLine(2);
        QTRY_COMPARE(model.share(), 20000);

        // Replaced only after a good share of 20000, so that there are known values for the
        // failures to leave alone.
        pay.rig.server.on("POST", PayRig::splitPath, answer);
        if (shareFails) {
            model.toggleLine(1);
            QTRY_COMPARE(errorKind(model), kind);
            QCOMPARE(model.selectedLineIds(), (QList<qint64>{2, 1}));
            QCOMPARE(model.share(), 20000);
            QCOMPARE(model.amountText(), QStringLiteral("200"));
        }

        model.splitEqually(2);
        QTRY_COMPARE(errorKind(model), kind);
        QCOMPARE(model.splitMode(), Mode::items);
        QVERIFY(model.equalParts().isEmpty());
        QCOMPARE(model.amountText(), QStringLiteral("200"));
    }

    // A payment that fails, whether the platform refused it or its answer is not an order, ends the
    // busy state with the error: the cashier can try again or close.
    void failedPaymentLeavesTheBusyState_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<ActionFailKind>("kind");
        QTest::newRow("no shift") << FakeResponse::error(409, "NO_OPEN_SHIFT") << ActionFailKind::noShift;
        // Valid JSON that is no order counts as a failure and is shown to the cashier, unlike the
        // HTML page in the next test, which puts the payment in the queue.
        QTest::newRow("answer not an order")
            << FakeResponse::json(QJsonObject{{"lines", "none"}}) << ActionFailKind::generic;
    }
    void failedPaymentLeavesTheBusyState()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(ActionFailKind, kind);
        PayRig pay;
        pay.payAnswer = answer;
        PayDialogModel model(*pay.counter, pay.order(), "en");
        model.setTenderedText("2000");
        confirmAndWait(model);
        QCOMPARE(errorKind(model), kind);
        QVERIFY(!model.result());
        QVERIFY(model.canClose());
        QCOMPARE(model.closeResult(), std::nullopt);
        // What the cashier typed survives the failure, so the second try needs no new entry.
        QCOMPARE(model.tenderedText(), QStringLiteral("2000"));

        // Back to the rig's own answer, so the same model can succeed and clear its error.
        pay.payAnswer.reset();
        confirmAndWait(model);
        QCOMPARE(errorKind(model), std::nullopt);
        QVERIFY(model.result()->paid);
    }

    // No connection, or a page that is not the platform's (a captive portal's): the payment waits
    // in the outbox and the dialog closes on the order as it was. Paying the same order again asks
    // first, since the waiting payment will still go through.
    void queuedPaymentClosesAndASecondOneAsks_data()
    {
        QTest::addColumn<FakeResponse>("lost");
        QTest::newRow("no answer") << FakeResponse::closeMidway();
        QTest::newRow("captive portal") << FakeResponse::raw(200, "<html><body>Wi-Fi login</body></html>", "text/html");
    }
    void queuedPaymentClosesAndASecondOneAsks()
    {
        QFETCH(FakeResponse, lost);
        PayRig pay;
        PayDialogModel model(*pay.counter, pay.order(), "en");
        model.setAmountText("400");
        confirmAndWait(model);
        // Kept before the lost payment, because the queued result must carry exactly this order:
        // 40000 paid, and nothing added for the payment still waiting.
        const PosOrder afterPart = model.order();
        QCOMPARE(afterPart.paidMinor, 40000);

        pay.payAnswer = lost;
        QSignalSpy finished(&model, &PayDialogModel::finished);
        confirmAndWait(model);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(model.result(), (PayResult{afterPart, false, 0, true}));
        QVERIFY(pay.counter->hasPendingPayment("t1"));

        // A new dialog on the same counter: the waiting payment is remembered by the counter, not
        // by the model that took it.
        PayDialogModel again(*pay.counter, afterPart, "en");
        QCOMPARE(again.confirm(), Confirmation::paymentWaiting);
        QVERIFY(!again.busy());
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(pay.rig.client), 0);
        // The part of 400 DA and the lost payment both reached the server; the question alone adds
        // nothing.
        QCOMPARE(pay.paymentsSent().size(), 2);
        // Passing true is the cashier's yes to paying again despite the waiting payment.
        QCOMPARE(again.confirm(true), Confirmation::sent);
        // It waits behind the order's first payment, whose answer was lost: the platform gets them
        // in the order they were taken, at the next replay.
        QTRY_VERIFY(!again.busy());
        QCOMPARE(pay.counter->queue().size(), 2);
        QCOMPARE(pay.paymentsSent().size(), 2);
        pay.payAnswer.reset();
        pay.rig.run(pay.counter->flush());
        // The two from before, plus the replay of both queued payments.
        QCOMPARE(pay.paymentsSent().size(), 4);
        QVERIFY(pay.counter->queue().isEmpty());
    }

    // Closing before any payment gives nothing back; after a part is paid it gives the updated
    // order, marked neither paid nor queued.
    void closingHandsBackTheOrderOnlyAfterAPayment()
    {
        PayRig pay;
        PayDialogModel model(*pay.counter, pay.order(), "en");
        QCOMPARE(model.closeResult(), std::nullopt);
        model.setAmountText("300");
        confirmAndWait(model);
        QCOMPARE(model.closeResult(), (PayResult{model.order(), false, 0, false}));
        QCOMPARE(model.closeResult()->order.dueMinor, 90000);
    }

    // In a split, "Exact amount" is the guest's part, not the whole due: cash received for guest 1
    // of 2 shows no change.
    void quickTenderFollowsThePartPaid()
    {
        PayRig pay(105000);
        PayDialogModel model(*pay.counter, pay.order(), "en");
        model.splitEqually(2);
        QTRY_COMPARE(model.splitMode(), Mode::equal);
        // Half of 105000. The first quick button follows this value, and returns to the whole due
        // after fullAmount().
        QCOMPARE(model.exactMinor(), 52500);
        QCOMPARE(model.quickButtons().first(), 52500);
        model.quickTender(model.quickButtons().first());
        QCOMPARE(model.tenderedText(), QStringLiteral("525"));
        QCOMPARE(model.changeMinor(), 0);
        model.fullAmount();
        QCOMPARE(model.quickButtons().first(), 105000);
    }

    void quickTenderFillsTheCashReceived()
    {
        PayRig pay;
        PayDialogModel model(*pay.counter, pay.order(), "en");
        // The exact due comes first, followed by the preset amounts.
        QCOMPARE(model.quickButtons(), (QList<qint64>{120000, 200000, 500000, 1000000}));
        model.quickTender(200000);
        QCOMPARE(model.tenderedText(), QStringLiteral("2000"));
        QCOMPARE(model.changeMinor(), 80000);
        // "Exact amount" gives the payment amount when that is the larger.
        model.setAmountText("1500");
        // 120000 is the exact button's value, but the amount was raised to 150000, so the larger
        // figure is filled in and the cash covers the payment.
        model.quickTender(120000);
        QCOMPARE(model.tenderedText(), QStringLiteral("1500"));
        // A new amount from the dialog empties the cash received.
        model.fullAmount();
        QVERIFY(model.tenderedText().isEmpty());

        QSignalSpy changed(&model, &PayDialogModel::changed);
        // An open dialog follows the saved presets: one change signal, and the new amounts after
        // the exact one.
        pay.counter->quickPay().save({150000, 300000});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.quickButtons(), (QList<qint64>{120000, 150000, 300000}));
    }
};

// The model needs no widgets, so a core application is enough; it still gives the event loop that
// the waits depend on.
QTEST_GUILESS_MAIN(PayDialogModelTest)
#include "pay_dialog_model_test.moc"
