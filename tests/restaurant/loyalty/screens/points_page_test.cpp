// The points screen and its action dialog as a user meets them, over the fake platform and the real
// client: what shows before and after the first data, which actions and cards are offered, the
// history rows, and the dialog's two steps with the reference a retry sends again.
#include "tests/restaurant/loyalty/screens/points_screen_rig.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/loyalty/state/points_action_flow.h"
#include "velmora_restaurant/loyalty/ui/points_action_dialog.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>

using namespace velmora;
using namespace velmora::test;

namespace {

// The page wraps figures in Unicode isolates: U+2066 opens a left-to-right run and U+2069 ends it.
// Both are invisible, so an expected text written without them would fail to match although it
// prints the same.
const QString kLtr = QStringLiteral("\u2066");
const QString kPop = QStringLiteral("\u2069");
// The paths name the concrete organization and are used to look up requests that arrived. The
// answers are set on the rig's route constants instead, such as kGiftsRoute, so the two kinds must
// not be swapped.
const QString kGiftsPath = kPointsPath + QStringLiteral("/gifts");
const QString kRedeemPath = kPointsPath + QStringLiteral("/redeem");
const QString kWithdrawalsPath = kPointsPath + QStringLiteral("/withdrawals");

// Qt delivers no click to a disabled button, so the state is checked first to fail with the key's
// name. A failed QVERIFY2 returns from this helper alone: the failure is recorded, but the calling
// test goes on to its next line.
void press(const QWidget* root, const QString& key)
{
    auto* button = find<QAbstractButton>(root, key);
    QVERIFY2(button, qPrintable(key));
    QVERIFY2(button->isEnabled(), qPrintable(key + " is disabled"));
    QTest::mouseClick(button, Qt::LeftButton);
}

// A button that is missing counts as not enabled, so a negated check passes both for a disabled
// button and for one that was not found.
bool enabled(const QWidget* root, const QString& key)
{
    auto* button = find<QAbstractButton>(root, key);
    return button && button->isEnabled();
}

// At least one request must have arrived on the path, since last() needs a list that is not empty.
// The callers therefore wait for the dialog to close or check the number of requests first.
QJsonObject lastBody(FakePlatform& server, const QString& path)
{
    return server.requests("POST", path).last().object();
}

// The open action dialog.
PointsActionDialog* actionDialog()
{
    return openDialog<PointsActionDialog>(QString::fromLatin1(PointsActionDialog::key));
}

// The label must exist in the dialog, because the result of the lookup is used directly. The
// callers press submit on a valid form before they read it.
QString confirmation(const PointsActionDialog* dialog)
{
    return find<BidiText>(dialog, PointsActionDialog::confirmTextKey)->text();
}

// The phone is written only when its field is shown in this dialog, so a form without a phone
// ignores the argument and one helper serves all the actions. The amount replaces whatever was
// typed before.
void fill(PointsActionDialog* dialog, const QString& amount, const QString& phone = {})
{
    if (auto* field = find<QLineEdit>(dialog, PointsActionDialog::phoneKey); field && field->isVisibleTo(dialog))
        field->setText(phone);
    find<QLineEdit>(dialog, PointsActionDialog::amountKey)->setText(amount);
}

} // namespace

// Each test builds its own rig, so the server's answers, the clock and the controller start anew.
// Answers that the first load must see are set before loaded(). An action then takes two presses
// of the same submit button: the first checks the form and shows the confirmation, the second
// sends.
class PointsPageTest : public QObject
{
    Q_OBJECT

    // Opens the dialog of `buttonKey` on a loaded page.
    PointsActionDialog* openAction(PointsScreenRig& t, const char* buttonKey)
    {
        // The button must be enabled, which needs loaded points: the page turns its action buttons
        // off while there is nothing to use or an action is running.
        press(t.page.get(), QString::fromLatin1(buttonKey));
        PointsActionDialog* dialog = nullptr;
        // QTRY_VERIFY leaves its function with a bare return, which a function returning a pointer
        // cannot have, so it runs inside a lambda that returns nothing. If the dialog does not
        // appear in time, the failure is recorded and null is returned.
        [&] { QTRY_VERIFY((dialog = actionDialog())); }();
        return dialog;
    }

private slots:
    // QtTest runs this before each test function and each data row. The hooks are static and
    // outlive a rig, so without the reset a notice from one row could satisfy, or spoil, a check
    // on Notice::lastText() in the next.
    void init()
    {
        Notice::resetTestHooks();
        MessageBox::resetTestHooks();
    }

    // The two rows separate a failure without any answer, which gets the connection text, from a
    // refusal by the server, which gets the page's own text rather than the code "DOWN".
    void placeholderBeforeTheFirstData_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("no answer") << FakeResponse::closeMidway()
                                   << "Cannot reach the server. Make sure it is running.";
        QTest::newRow("refused") << FakeResponse::error(500, "DOWN") << "Could not load points.";
    }
    // Only progress while loading; then the error with "Retry", which asks again loudly.
    void placeholderBeforeTheFirstData()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        PointsScreenRig t;
        // The hold must be in place before the refresh starts. It keeps the request unanswered, so
        // the loading state lasts long enough to be looked at.
        t.server().holdAll("GET", kPointsRoute);
        t.open();
        auto refreshing = start(t.controller.refresh());
        QTRY_COMPARE(t.server().pending().size(), 1);
        QVERIFY(visibleIn(t.page.get(), PointsPage::spinnerKey));
        QVERIFY(!visibleIn(t.page.get(), PointsPage::retryKey));
        QVERIFY(!visibleIn(t.page.get(), "pts-available"));
        // A held request is answered by hand on the next line. The route gets the same answer, so
        // that a further request would fail alike instead of waiting on the hold.
        t.server().on("GET", kPointsRoute, answer);
        t.server().pending().first()->respond(answer);
        VM_AWAIT(refreshing);
        QVERIFY(!visibleIn(t.page.get(), PointsPage::spinnerKey));
        QCOMPARE(textIn(t.page.get(), PointsPage::errorKey), text);
        // The good answer has to be set before "Retry" is pressed, since the press starts the new
        // request.
        t.server().on("GET", kPointsRoute, FakeResponse::json(pointsSummaryJson()));
        press(t.page.get(), PointsPage::retryKey);
        QTRY_VERIFY(visibleIn(t.page.get(), "pts-available"));
        QVERIFY(!visibleIn(t.page.get(), PointsPage::errorKey));
    }

    // The unit reads the same after every figure: "نقطة" in Arabic, "pts" in French and English,
    // two points and three alike.
    void theUnitFollowsEveryFigure_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("unit");
        QTest::newRow("ar") << "ar" << QString::fromUtf8(" نقطة");
        QTest::newRow("fr") << "fr"
                            << " pts";
    }
    void theUnitFollowsEveryFigure()
    {
        QFETCH(QString, language);
        QFETCH(QString, unit);
        PointsScreenRig t{language};
        // A hundred minor units make one point, so 300 and 200 read as 3 and 2, without decimals.
        // These two figures are chosen because Arabic grammar has separate forms for two and for
        // three, and the page must use one form for both.
        t.server().on("GET", kPointsRoute, FakeResponse::json(pointsSummaryJson(300, 200)));
        QVERIFY(t.loaded());
        QCOMPARE(textIn(t.page.get(), "pts-available"), kLtr + "3" + kPop + unit);
        QCOMPARE(textIn(t.page.get(), "pts-pending"), kLtr + "2" + kPop + unit);
    }

    // The figures and rows expected here come from the rig's default answers; nothing is
    // overridden, so a change to those defaults has to be followed here.
    void balancesHistoryAndWithdrawals()
    {
        PointsScreenRig t;
        QVERIFY(t.loaded());
        const QWidget* page = t.page.get();
        // The decimal sign is a comma even in English, and a fraction is shown with two digits.
        // Whole points drop it, as the 480 below shows.
        QCOMPARE(textIn(page, "pts-available"), kLtr + "1520,50" + kPop + " pts");
        QCOMPARE(textIn(page, "pts-pending"), kLtr + "480" + kPop + " pts");
        QCOMPARE(textIn(page, "pts-customers"), QStringLiteral("Your attributed customers: 48 (active: 19)"));
        QVERIFY(enabled(page, "pts-redeem") && enabled(page, "pts-gift"));
        QVERIFY(visibleIn(page, "pts-withdraw-card"));
        QCOMPARE(textIn(page, "pts-withdraw-limit"), "Remaining withdrawal limit: " + kLtr + "2000" + kPop + " pts");
        QVERIFY(enabled(page, "pts-withdraw"));
        // The row is found by the request's id and its first label is read, so the amount and
        // status must stay the first label in the row. A row that is absent would stop the test
        // here, as the lookup is used unchecked.
        const auto requestLine = [page](const char* id) {
            return find(page, QStringLiteral("pts-withdrawal-") + id)->findChildren<QLabel*>().first()->text();
        };
        QCOMPARE(requestLine("w3"), kLtr + "200" + kPop + " pts · Awaiting finance");
        QCOMPARE(requestLine("w2"), kLtr + "150" + kPop + " pts · Paid");
        QCOMPARE(requestLine("w1"), kLtr + "900" + kPop + " pts · Rejected");

        const auto title = [page](int id) {
            return find(page, QStringLiteral("pts-entry-%1").arg(id))->findChildren<QLabel*>().first()->text();
        };
        // The reference number wins over the short reference.
        QCOMPARE(title(9), "Points from: food order · " + kLtr + "\u200E#1042" + kPop);
        // Inside the isolate a left-to-right mark, U+200E, stands before the hash sign. It is part
        // of the expected text, like the isolates.
        QCOMPARE(title(8), "Points from: order delivery · " + kLtr + "\u200E#D55" + kPop);
        QCOMPARE(title(5), "Compensation gift: absent customer · " + kLtr + "\u200E#12345678" + kPop);
        // Entries without a reference show the bare title, with neither the separator nor an empty
        // isolate after it.
        QCOMPARE(title(4), QStringLiteral("Converted to commission balance"));
        QCOMPARE(title(1), QStringLiteral("Correction (reversal)"));
        // When a line or a request was made: the day and month without leading zeros, the time on
        // 24 hours, on the machine's clock.
        const auto madeAt = [](const char* utc) {
            // The trailing Z makes the parsed time UTC, and the conversion follows the machine's
            // zone, so the test holds wherever it runs: 07:04 UTC is expected as 07:04 on a
            // machine in UTC and as 08:04 one hour east of it.
            const QDateTime local = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toLocalTime();
            return kLtr + local.toString(QStringLiteral("d/M/yyyy HH:mm")) + kPop;
        };
        // All the labels of a row are gathered because the time is not in the first one.
        // contains() on a string list compares whole strings, so the time must be a label of its
        // own and not part of a longer text.
        const auto textsOf = [page](const QString& key) {
            QStringList texts;
            for (const QLabel* label : find(page, key)->findChildren<QLabel*>())
                texts << label->text();
            return texts;
        };
        QVERIFY2(textsOf("pts-entry-1").contains(madeAt("2026-03-05T07:04:00Z")),
                 qPrintable(textsOf("pts-entry-1").join(u'|')));
        QVERIFY2(textsOf("pts-withdrawal-w1").contains(madeAt("2026-10-02T10:00:00Z")),
                 qPrintable(textsOf("pts-withdrawal-w1").join(u'|')));
        // The sign stands before the isolate, not within it, and the figure itself is shown
        // without a sign. The colour is compared with the theme's error colour, so it holds for
        // whichever theme is in use.
        auto* minus = find<QLabel>(page, "pts-entry-amount-3");
        QCOMPARE(minus->text(), "-" + kLtr + "5" + kPop);
        QCOMPARE(minus->palette().color(QPalette::WindowText), vm(minus).error);
        // Zero is the boundary of the sign: it counts as not negative, so it gets a plus and the
        // success colour.
        auto* zero = find<QLabel>(page, "pts-entry-amount-1");
        QCOMPARE(zero->text(), "+" + kLtr + "0" + kPop);
        QCOMPARE(zero->palette().color(QPalette::WindowText), vm(zero).success);

        // The explanation: its body keyed, OK closes it.
        press(page, "pts-pending-what");
        QDialog* explained = nullptr;
        // The dialog may open after the click has returned, so the lookup is repeated, assigning
        // the pointer on each try until one is found.
        QTRY_VERIFY((explained = openDialog(QString::fromLatin1(PointsPage::pendingDialogKey))));
        QCOMPARE(textIn(explained, "pts-pending-dialog-title"), QStringLiteral("What does “pending” mean?"));
        QVERIFY(textIn(explained, PointsPage::pendingBodyKey).startsWith("You earn points on every order"));
        QVERIFY(visibleIn(explained, PointsPage::pendingBodyKey));
        QCOMPARE(textIn(explained, "pts-pending-dialog-confirm"), QStringLiteral("OK"));
        // The lookup asks for the widget itself, not whether it is visible: this dialog must have
        // no cancel button at all.
        QVERIFY(!find<QWidget>(explained, "pts-pending-dialog-cancel"));
        press(explained, "pts-pending-dialog-confirm");
        QTRY_VERIFY(!openDialog(QString::fromLatin1(PointsPage::pendingDialogKey)));
    }

    void whatIsOffered_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<qint64>("credited");
        QTest::addColumn<FakeResponse>("withdrawals");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<QString>("limit");
        // Whether points can be withdrawn follows the withdrawal status and not the credited
        // points: with none credited, redeem and gift are off while the withdrawal card and its
        // button stay on.
        QTest::newRow("no credited points") << true << qint64(0) << FakeResponse::json(withdrawalStatusJson()) << true
                                            << true << "Remaining withdrawal limit: " + kLtr + "2000" + kPop + " pts";
        QTest::newRow("closed") << true << qint64(100) << FakeResponse::json(withdrawalStatusJson(false)) << false
                                << false << "";
        // The withdrawals request failing must not fail the page: the test still requires loaded()
        // to succeed, and just the card is absent.
        QTest::newRow("withdrawals failed")
            << true << qint64(100) << FakeResponse::error(500, "DOWN") << false << false << "";
        // The status is open here, yet the card is hidden, because the rig is built with owner set
        // to false.
        QTest::newRow("manager") << false << qint64(100) << FakeResponse::json(withdrawalStatusJson()) << false << false
                                 << "";
        // A limit of 0 is a real limit and is shown as such. The card stays, and its button is
        // off.
        QTest::newRow("nothing to withdraw, limit 0")
            << true << qint64(100) << FakeResponse::json(withdrawalStatusJson(true, 0, 0)) << true << false
            << "Remaining withdrawal limit: " + kLtr + "0" + kPop + " pts";
        // A default QJsonValue is JSON null, which means that no limit applies, unlike the 0 in
        // the row above. The balance of 100 minor units is one point, enough to turn the button
        // on.
        QTest::newRow("no limit") << true << qint64(100)
                                  << FakeResponse::json(withdrawalStatusJson(true, 100, QJsonValue())) << true << true
                                  << "No limit.";
    }
    void whatIsOffered()
    {
        QFETCH(bool, owner);
        QFETCH(qint64, credited);
        QFETCH(FakeResponse, withdrawals);
        QFETCH(bool, card);
        QFETCH(bool, withdraw);
        QFETCH(QString, limit);
        PointsScreenRig t{QStringLiteral("en"), VmBrightness::light, owner};
        // The pending amount stays at 5000 in all the rows, so the row with no credited points
        // shows that pending ones do not turn on redeem or gift.
        t.server().on("GET", kPointsRoute, FakeResponse::json(pointsSummaryJson(credited, 5000)));
        t.server().on("GET", kWithdrawalsRoute, withdrawals);
        QVERIFY(t.loaded());
        const QWidget* page = t.page.get();
        // Pending points alone cannot be used.
        QCOMPARE(enabled(page, "pts-redeem"), credited > 0);
        QCOMPARE(enabled(page, "pts-gift"), credited > 0);
        QCOMPARE(visibleIn(page, "pts-withdraw-card"), card);
        // Rows without the card leave the limit text empty, and there is nothing to compare it
        // with.
        if (card) {
            QCOMPARE(enabled(page, "pts-withdraw"), withdraw);
            QCOMPARE(textIn(page, "pts-withdraw-limit"), limit);
        }
    }

    void emptyHistory()
    {
        PointsScreenRig t;
        // This replaces the rig's default history, which contains entry 9, so the last check would
        // fail if the page kept or ignored the answer.
        t.server().on("GET", kPointsHistoryRoute, FakeResponse::json(QJsonArray()));
        QVERIFY(t.loaded());
        QVERIFY(visibleIn(t.page.get(), "pts-history-empty"));
        QVERIFY(!visibleIn(t.page.get(), "pts-entry-9"));
    }

    // "2,5" and "2.5" are 250 minor units; the page's buttons are off while the action runs, and the
    // refresh after it shows the new balance.
    void redeemSendsTheAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma") << "2,5";
        // The blanks around the figure also check that the amount is trimmed before it is read.
        QTest::newRow("point") << " 2.5 ";
    }
    void redeemSendsTheAmount()
    {
        QFETCH(QString, typed);
        PointsScreenRig t;
        QVERIFY(t.loaded());
        PointsActionDialog* dialog = openAction(t, "pts-redeem");
        QVERIFY(!visibleIn(dialog, PointsActionDialog::phoneKey));
        QCOMPARE(textIn(dialog, PointsActionDialog::maximumKey),
                 "Credited points: " + kLtr + "1520,50" + kPop + " pts");
        fill(dialog, typed);
        // This press sends nothing: it checks the form and moves to the confirmation, where the
        // cancel button turns into "Back".
        press(dialog, PointsActionDialog::submitKey);
        QCOMPARE(confirmation(dialog), kLtr + "2,50" + kPop + " pts will be added to your commission balance.");
        QCOMPARE(textIn(dialog, PointsActionDialog::cancelKey), QStringLiteral("Back"));
        // Both answers must be set before the second press. The held POST keeps the action running
        // while the buttons are checked, and the new balance has to be ready for the refresh that
        // follows. Redeeming 250 from 152050 leaves 151800, shown as 1518.
        t.server().holdAll("POST", kRedeemRoute);
        t.server().on("GET", kPointsRoute, FakeResponse::json(pointsSummaryJson(151800)));
        press(dialog, PointsActionDialog::submitKey);
        QTRY_COMPARE(t.server().pending().size(), 1);
        QVERIFY(!enabled(t.page.get(), "pts-redeem"));
        QVERIFY(!enabled(dialog, PointsActionDialog::submitKey));
        t.server().pending().first()->respond(FakeResponse::json(QJsonObject()));
        QTRY_VERIFY(!actionDialog());
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Points converted to commission balance"));
        QCOMPARE(lastBody(t.server(), kRedeemPath).value("amountMinor").toInteger(), 250);
        // The dialog may close before the refresh has brought the new balance, so this check waits
        // for it.
        QTRY_COMPARE(textIn(t.page.get(), "pts-available"), kLtr + "1518" + kPop + " pts");
        QVERIFY(enabled(t.page.get(), "pts-redeem"));
    }

    void formChecks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("error");
        const QString badAmount = QStringLiteral("Enter a valid amount above zero.");
        const QString above = QStringLiteral("The amount is more than your credited points.");
        const QString badPhone = QStringLiteral("Enter a valid phone number.");
        // A third decimal is refused, not rounded to 2,50 or 2,51.
        QTest::newRow("three decimals") << "pts-redeem"
                                        << "2,505"
                                        << "" << badAmount;
        QTest::newRow("letters") << "pts-redeem"
                                 << "12a"
                                 << "" << badAmount;
        QTest::newRow("zero") << "pts-redeem"
                              << "0"
                              << "" << badAmount;
        QTest::newRow("empty") << "pts-redeem"
                               << ""
                               << "" << badAmount;
        // The credited points are 1520,50, so this amount is one minor unit over the maximum.
        QTest::newRow("above credited") << "pts-redeem"
                                        << "1520,51"
                                        << "" << above;
        // A withdrawal's maximum is the withdrawal balance (450), though the texts say credited.
        QTest::newRow("withdraw above balance") << "pts-withdraw"
                                                << "450,01"
                                                << "" << above;
        // The plus sign is not counted as a digit. The text has eight characters but seven digits,
        // one fewer than the phone accepted in giftPhoneGoesAsTyped.
        QTest::newRow("plus and seven digits") << "pts-gift"
                                               << "10"
                                               << "+5551234" << badPhone;
        // Both fields are wrong here, which fixes the order of the checks: the amount is looked at
        // first, and just one error is shown.
        QTest::newRow("gift amount first") << "pts-gift"
                                           << "0"
                                           << "abc" << badAmount;
    }
    // A check that fails keeps the form and its error above the fields; nothing is sent.
    void formChecks()
    {
        QFETCH(QString, button);
        QFETCH(QString, amount);
        QFETCH(QString, phone);
        QFETCH(QString, error);
        PointsScreenRig t;
        QVERIFY(t.loaded());
        PointsActionDialog* dialog = openAction(t, qPrintable(button));
        fill(dialog, amount, phone);
        press(dialog, PointsActionDialog::submitKey);
        QCOMPARE(textIn(dialog, PointsActionDialog::errorKey), error);
        QVERIFY(visibleIn(dialog, PointsActionDialog::amountKey));
        QVERIFY(!visibleIn(dialog, PointsActionDialog::confirmTextKey));
        // On the form the cancel button closes the dialog, while on the confirmation it goes back
        // to the form.
        press(dialog, PointsActionDialog::cancelKey);
        QTRY_VERIFY(!actionDialog());
        // The counts of all three actions are added up, so one check serves every row whichever
        // button it uses.
        QCOMPARE(t.server().requests("POST", kGiftsPath).size() + t.server().requests("POST", kRedeemPath).size() +
                     t.server().requests("POST", kWithdrawalsPath).size(),
                 0);
    }

    // Eight digits with blanks pass and go as typed; the confirmation names the phone in an isolate.
    void giftPhoneGoesAsTyped()
    {
        PointsScreenRig t;
        QVERIFY(t.loaded());
        PointsActionDialog* dialog = openAction(t, "pts-gift");
        // The outer blanks are dropped and the inner ones kept, so "0555 12 34" appears both in
        // the confirmation and in the body sent.
        fill(dialog, "450", "  0555 12 34 ");
        press(dialog, PointsActionDialog::submitKey);
        QCOMPARE(confirmation(dialog), kLtr + "450" + kPop + " pts will be sent to " + kLtr + "0555 12 34" + kPop +
                                           ". The customer receives it immediately and it cannot be taken back.");
        press(dialog, PointsActionDialog::submitKey);
        QTRY_VERIFY(!actionDialog());
        const QJsonObject body = lastBody(t.server(), kGiftsPath);
        QCOMPARE(body.value("phone").toString(), QStringLiteral("0555 12 34"));
        QCOMPARE(body.value("amountMinor").toInteger(), 45000);
        // The reference begins with the rig's clock in milliseconds. That clock has not been
        // advanced since the reference was made, so reading it now gives the same number. What
        // follows the second dash is left open.
        QVERIFY(body.value("reference").toString().startsWith("pts-" + QString::number(t.clock.nowMs()) + "-"));
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Gift sent"));
    }

    // A new key makes a new reference; going back and on with the same values keeps it.
    void referencesFollowTheKey()
    {
        PointsScreenRig t;
        QVERIFY(t.loaded());
        PointsActionDialog* dialog = openAction(t, "pts-redeem");
        // The reference does not exist until a form has passed its checks and moved to the
        // confirmation.
        QVERIFY(dialog->flow().reference().isEmpty());
        QStringList references;
        // The four rounds give references A, A, B and C. The last amount equals the first, yet
        // gets a new reference, because just the latest values are remembered and 11 came between.
        for (const char* amount : {"10", "10", "11", "10"}) {
            fill(dialog, QString::fromLatin1(amount));
            press(dialog, PointsActionDialog::submitKey);
            QVERIFY(dialog->flow().confirming());
            references.append(dialog->flow().reference());
            // The clock moves on between rounds. Otherwise a reference made again within the same
            // millisecond could look like one that was kept.
            t.clock.advanceMs(1);
            press(dialog, PointsActionDialog::cancelKey);
            QVERIFY(!dialog->flow().confirming());
        }
        QCOMPARE(references.at(1), references.at(0));
        QVERIFY(references.at(2) != references.at(1));
        QVERIFY(references.at(3) != references.at(2));
        QVERIFY(references.at(3) != references.at(0));
        // Back keeps what was typed.
        QCOMPARE(find<QLineEdit>(dialog, PointsActionDialog::amountKey)->text(), QStringLiteral("10"));
    }

    void retriesSendTheSameReference_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("failure");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("done");
        QTest::newRow("gift cut off") << "pts-gift" << kGiftsPath << FakeResponse::closeMidway()
                                      << "Cannot reach the server. Make sure it is running."
                                      << "Gift sent";
        // A refusal with a known code gets its own text. The reference is kept after it too, not
        // just after failures that leave the outcome unknown.
        QTest::newRow("withdrawal pending")
            << "pts-withdraw" << kWithdrawalsPath << FakeResponse::error(409, "WITHDRAWAL_PENDING")
            << "You already have a pending withdrawal request."
            << "Withdrawal request sent to finance";
        // Taken or not, nobody knows: the same reference again, so it cannot post twice.
        QTest::newRow("unreadable answer") << "pts-gift" << kGiftsPath << FakeResponse::raw(200, "<html>", "text/html")
                                           << "An unexpected error occurred."
                                           << "Gift sent";
    }
    void retriesSendTheSameReference()
    {
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(FakeResponse, failure);
        QFETCH(QString, error);
        QFETCH(QString, done);
        PointsScreenRig t;
        QVERIFY(t.loaded());
        // The rows use the gift and withdrawal paths alone, so two routes are enough. A row for
        // another action would need its route added here.
        const QString route = path == kGiftsPath ? kGiftsRoute : kWithdrawalsRoute;
        t.server().on("POST", route, failure);
        PointsActionDialog* dialog = openAction(t, qPrintable(button));
        // The amount stays under both maximums, 1520,50 credited and 450 for withdrawals, so the
        // form passes and the failure comes from the server.
        fill(dialog, "100", "0555 123 456");
        press(dialog, PointsActionDialog::submitKey);
        press(dialog, PointsActionDialog::submitKey);
        QTRY_COMPARE(textIn(dialog, PointsActionDialog::errorKey), error);
        // A failed send returns to the form and not to the confirmation, with the typed amount
        // still there. This is why the retry below needs two presses again.
        QVERIFY(visibleIn(dialog, PointsActionDialog::amountKey));
        QCOMPARE(find<QLineEdit>(dialog, PointsActionDialog::amountKey)->text(), QStringLiteral("100"));
        // One request means that nothing below the dialog repeated the POST on its own, even after
        // the connection was cut off.
        QCOMPARE(t.server().requests("POST", path).size(), 1);
        const QString first = lastBody(t.server(), path).value("reference").toString();
        QVERIFY(!first.isEmpty());
        // References carry the clock's time, so after five seconds a newly made one would differ.
        // The equality below can hold only if the first was kept.
        t.clock.advanceMs(5000);
        t.server().on("POST", route, FakeResponse::json(QJsonObject()));
        press(dialog, PointsActionDialog::submitKey);
        press(dialog, PointsActionDialog::submitKey);
        QTRY_VERIFY(!actionDialog());
        QCOMPARE(t.server().requests("POST", path).size(), 2);
        QCOMPARE(lastBody(t.server(), path).value("reference").toString(), first);
        QTRY_COMPARE(Notice::lastText(), done);
    }

    // A tap outside the dialog leaves it: on the form nothing is sent; while the gift is on its way
    // the gift still completes in the controller, and nobody is told it was sent. The page takes
    // the tap for nothing else.
    void aTapOutsideLeavesTheDialog()
    {
        PointsScreenRig t;
        QVERIFY(t.loaded());
        PointsActionDialog* dialog = openAction(t, "pts-redeem");
        fill(dialog, "5");
        auto* gift = find<QAbstractButton>(t.page.get(), "pts-gift");
        QSignalSpy giftPressed(gift, &QAbstractButton::clicked);
        // Through the window, as a user's press comes.
        QWindow* window = t.page->windowHandle();
        // The press is aimed at the gift button behind the dialog, and goes to the window so that
        // Qt handles it with the dialog open. Clicking the button widget directly would skip that
        // and press it in any case. The page is the window itself, so its coordinates are the
        // window's.
        QTest::mouseClick(window, Qt::LeftButton, {}, gift->mapTo(t.page.get(), gift->rect().center()));
        QTRY_VERIFY(!actionDialog());
        QCOMPARE(giftPressed.size(), 0);
        // This looks for any dialog, not just the action dialog, so it also catches one opened by
        // the same press.
        QVERIFY(!openDialog());

        dialog = openAction(t, "pts-gift");
        fill(dialog, "5", "0555123456");
        press(dialog, PointsActionDialog::submitKey);
        t.server().holdAll("POST", kGiftsRoute);
        press(dialog, PointsActionDialog::submitKey);
        QTRY_COMPARE(t.server().pending().size(), 1);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!actionDialog());
        // The dialog is gone but the action still runs: it belongs to the controller and does not
        // depend on the dialog's life.
        QVERIFY(t.controller.busy());
        t.server().pending().first()->respond(FakeResponse::json(QJsonObject()));
        // Both the action and the refresh after it must end before the counts and the notice are
        // read. Checked sooner, the missing notice would prove nothing, as it could still be on
        // its way.
        QTRY_VERIFY(!t.controller.busy());
        QTRY_VERIFY(!t.controller.refreshing());
        QCOMPARE(t.server().requests("POST", kGiftsPath).size(), 1);
        QCOMPARE(t.server().requests("POST", kRedeemPath).size(), 0);
        QVERIFY(Notice::lastText().isEmpty());
    }

    // Escape and the window's close button are ignored while the gift is on its way; its refresh
    // failing afterwards does not turn the stored gift into a failure.
    void sendingCannotBeLeft()
    {
        PointsScreenRig t;
        QVERIFY(t.loaded());
        PointsActionDialog* dialog = openAction(t, "pts-gift");
        fill(dialog, "5", "0555123456");
        press(dialog, PointsActionDialog::submitKey);
        t.server().holdAll("POST", kGiftsRoute);
        // This is set after the page has loaded and before the gift is sent, so it is the refresh
        // following the gift that fails.
        t.server().on("GET", kPointsRoute, FakeResponse::error(500, "DOWN"));
        press(dialog, PointsActionDialog::submitKey);
        QTRY_COMPARE(t.server().pending().size(), 1);
        // Escape and close() are both tried because they reach a dialog by different ways, a key
        // press and a close event. A tap outside is treated differently: it leaves the dialog even
        // while sending.
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        QVERIFY(dialog->isVisible());
        QVERIFY(!enabled(dialog, PointsActionDialog::cancelKey));
        t.server().pending().first()->respond(FakeResponse::json(QJsonObject()));
        QTRY_VERIFY(!actionDialog());
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Gift sent"));
        QCOMPARE(t.server().requests("POST", kGiftsPath).size(), 1);
        // The failed refresh must not leave the controller busy, or the page's action buttons
        // would stay off.
        QVERIFY(!t.controller.busy());
    }
};

// The test class with Q_OBJECT is declared in this source file, so the moc output has to be
// included after it. Without that include the program would not link.
QTEST_MAIN(PointsPageTest)
#include "points_page_test.moc"
