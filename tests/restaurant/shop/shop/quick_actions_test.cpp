/*
 * Checks the shop's quick bar from the tap on a button to the request the server receives. Each
 * test that opens a board first loads a shop state into it, which decides whether a tap opens a
 * dialog or sends its request at once. Dialogs are top-level windows, so they are found by key
 * among the application's windows and not under the bar. The fake server records each call, and
 * the tests compare its body or count; failures are read from the last notice. Answers arrive
 * through the event loop, so checks on them have to wait and retry.
 */
#include "tests/restaurant/shop/shop/shop_screens.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/shop/ui/pause_dialog.h"
#include "velmora_restaurant/shop/ui/quick_actions.h"
#include "velmora_restaurant/shop/ui/rush_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

using namespace velmora;
using namespace velmora::test;

namespace {

// One pattern covers pause, resume and rush; the tests tell them apart by counting requests on the
// concrete path.
const QString kOperation = QStringLiteral("/organizations/{id}/operations/{op}");

// The open dialog whose test key is `key`, or null.
QDialog* openDialog(const char* key)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A closed dialog can live on until it is deleted, so visibility is checked as well as the
        // key.
        if (widget->objectName() == QLatin1String(key) && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
}

// A disabled button swallows a click silently. Checking first makes the test fail here, under the
// button's key, and not at some later wait.
void tap(QWidget* root, const QString& key)
{
    auto* button = root->findChild<QAbstractButton*>(key);
    QVERIFY2(button, qPrintable(key));
    QVERIFY2(button->isEnabled(), qPrintable(key));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Builds each key from prefix and value, so "pause-min" and 30 look up "pause-min-30". A missing
// chip keeps its place as "<missing>", and the comparison then shows which one is absent.
QStringList chipLabels(QWidget* dialog, const QString& prefix, const QList<int>& values)
{
    QStringList labels;
    for (const int value : values) {
        auto* chip = dialog->findChild<QAbstractButton*>(prefix + "-" + QString::number(value));
        labels.append(chip ? chip->text() : QStringLiteral("<missing>"));
    }
    return labels;
}

// The wide board's quick bar over a loaded shop.
struct Board
{
    // The order matters: members are destroyed from last to first, so the window and the bar
    // inside it go before the shop and the locale the bar points to.
    Themed themed;
    ShopRig rig;
    QWidget window;
    QuickActions* actions;

    // Builds the bar but does not load the shop; each test calls rig.load() before it taps
    // anything.
    Board(const QString& language, const QJsonObject& state) : themed(language), rig(state)
    {
        actions = new QuickActions(rig.shop, true, &themed.locale, &window);
        window.resize(500, 120);
        window.show();
        // Both kinds of write answer with the starting state, so a successful operation brings the
        // shop no new one. The tests judge the request that was sent.
        rig.server.on("POST", kOperation, FakeResponse::json(state));
        rig.server.on("PUT", kOperation, FakeResponse::json(state));
        // The last notice is shared by the whole process, and an old text could satisfy a wait in
        // the next test.
        Notice::resetTestHooks();
    }

    // Searches anew on each call, so it gives null instead of a stale pointer once the bar has
    // been deleted.
    QAbstractButton* button(const char* key) const { return window.findChild<QAbstractButton*>(key); }
};

} // namespace

class QuickActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void pausesWithTheChosenDurationAndReason_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("untouched duration: 30 min")
            << QStringList{"pause-reason-BREAK"} << json(R"({"minutes":30,"reason":"BREAK"})");
        // The second tap on 60 must leave it chosen rather than switch it off, and the later
        // reason replaces the earlier one.
        QTest::newRow("an hour, tapped twice, out of ingredients")
            << QStringList{"pause-min-60", "pause-min-60", "pause-reason-TECHNICAL", "pause-reason-NO_STOCK"}
            << json(R"({"minutes":60,"reason":"NO_STOCK"})");
    }

    void pausesWithTheChosenDurationAndReason()
    {
        QFETCH(QStringList, taps);
        QFETCH(QJsonObject, body);
        Board board("en", json(R"({"acceptingOrders":true})"));
        QVERIFY(board.rig.load());
        QCOMPARE(board.button("qa-pause")->text(), QStringLiteral("Pause orders"));
        QVERIFY(!board.button("qa-pause")->isChecked());
        QTest::mouseClick(board.button("qa-pause"), Qt::LeftButton);
        QTRY_VERIFY(openDialog(PauseDialog::testKey));
        QDialog* dialog = openDialog(PauseDialog::testKey);
        QCOMPARE(chipLabels(dialog, "pause-min", {15, 30, 60, 120}), (QStringList{"15 min", "30 min", "1 h", "2 h"}));
        QVERIFY(dialog->findChild<QAbstractButton*>("pause-min-30")->isChecked());
        auto* confirm = dialog->findChild<QPushButton*>("pause-confirm");
        // The duration starts at 30 minutes but no reason is chosen, and without a reason the
        // pause cannot be confirmed.
        QVERIFY(!confirm->isEnabled());
        for (const QString& key : taps)
            tap(dialog, key);
        // Durations exclude each other: choosing 60 has to release the preset 30.
        if (taps.first() == "pause-min-60") {
            QVERIFY(dialog->findChild<QAbstractButton*>("pause-min-60")->isChecked());
            QVERIFY(!dialog->findChild<QAbstractButton*>("pause-min-30")->isChecked());
        }
        QVERIFY(confirm->isEnabled());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(board.rig.server.count("POST", "/organizations/r-1/operations/pause"), 1);
        QCOMPARE(board.rig.server.requests("POST", "/organizations/r-1/operations/pause").first().object(), body);
        QTRY_VERIFY(!openDialog(PauseDialog::testKey));
    }

    void cancelledDialogsSendNothing()
    {
        Board board("fr", json(R"({"acceptingOrders":true})"));
        QVERIFY(board.rig.load());
        QTest::mouseClick(board.button("qa-pause"), Qt::LeftButton);
        QTRY_VERIFY(openDialog(PauseDialog::testKey));
        // Choosing a reason makes the dialog ready to confirm, so cancelling is tested with a
        // complete answer in it.
        tap(openDialog(PauseDialog::testKey), "pause-reason-OTHER");
        tap(openDialog(PauseDialog::testKey), "pause-cancel");
        QTRY_VERIFY(!openDialog(PauseDialog::testKey));

        QTest::mouseClick(board.button("qa-rush"), Qt::LeftButton);
        QTRY_VERIFY(openDialog(RushDialog::testKey));
        // Dismisses the dialog the way the Escape key does, without its own cancel button.
        openDialog(RushDialog::testKey)->reject();
        QTRY_VERIFY(!openDialog(RushDialog::testKey));
        // Nothing was sent: an operation on its way would be under way until answered.
        QVERIFY(waitUntilIdle(board.rig.client));
        QCOMPARE(board.rig.server.count("POST", "/organizations/r-1/operations/pause"), 0);
        QCOMPARE(board.rig.server.count("PUT", "/organizations/r-1/operations/rush"), 0);
    }

    // The board is rebuilt on every change of its controllers; an open dialog and its answer
    // outlive the buttons that opened it.
    void aChoiceOutlivesARebuiltBoard()
    {
        Board board("en", json(R"({"acceptingOrders":true})"));
        QVERIFY(board.rig.load());
        QTest::mouseClick(board.button("qa-pause"), Qt::LeftButton);
        QTRY_VERIFY(openDialog(PauseDialog::testKey));
        // Stands in for the rebuild: the bar and the button that opened the dialog are gone while
        // it is still open. The dialog must not be their child, nor may its answer go through
        // them.
        delete board.actions;
        QDialog* dialog = openDialog(PauseDialog::testKey);
        QVERIFY(dialog);
        tap(dialog, "pause-reason-TECHNICAL");
        tap(dialog, "pause-confirm");
        QTRY_COMPARE(board.rig.server.count("POST", "/organizations/r-1/operations/pause"), 1);
        QCOMPARE(board.rig.server.requests("POST", "/organizations/r-1/operations/pause").first().object(),
                 json(R"({"minutes":30,"reason":"TECHNICAL"})"));
    }

    void busyModeWithTheDialogsDefaults()
    {
        Board board("ar", json(R"({"acceptingOrders":true})"));
        QVERIFY(board.rig.load());
        QTest::mouseClick(board.button("qa-rush"), Qt::LeftButton);
        QTRY_VERIFY(openDialog(RushDialog::testKey));
        QDialog* dialog = openDialog(RushDialog::testKey);
        // The durations are given in minutes but labelled in hours: 60, 120 and 240 become 1, 2
        // and 4.
        QCOMPARE(chipLabels(dialog, "rush-min", {60, 120, 240}),
                 (QStringList{QString::fromUtf8("1 س"), QString::fromUtf8("2 س"), QString::fromUtf8("4 س")}));
        // The invisible marks isolate "+10" as left-to-right text; without them the plus sign
        // could land on the wrong side of the number in an Arabic line.
        QCOMPARE(chipLabels(dialog, "rush-extra", {10}), QStringList{QString::fromUtf8("\u2066\u200E+10\u2069 د")});
        QVERIFY(dialog->findChild<QAbstractButton*>("rush-extra-10")->isChecked());
        QVERIFY(dialog->findChild<QAbstractButton*>("rush-min-120")->isChecked());
        // Confirmed with no chip tapped, since busy mode has a default for both values: 10 extra
        // minutes for 120 minutes.
        tap(dialog, "rush-confirm");
        QTRY_COMPARE(board.rig.server.count("PUT", "/organizations/r-1/operations/rush"), 1);
        QCOMPARE(board.rig.server.requests("PUT", "/organizations/r-1/operations/rush").first().object(),
                 json(R"({"extraMinutes":10,"minutes":120})"));
    }

    // Resuming and ending a busy mode ask nothing.
    void runningPauseAndBusyModeEndAtOnce()
    {
        // Starts with a pause and a busy mode both running, so both buttons are checked and each
        // tap ends something.
        Board board(
            "en",
            json(R"({"blockedBy":"PAUSED","pause":{"until":"2026-12-14T12:30:00Z"},"rush":{"extraMinutes":15}})"));
        QVERIFY(board.rig.load());
        QCOMPARE(board.button("qa-pause")->text(), QStringLiteral("Resume orders"));
        QVERIFY(board.button("qa-pause")->isChecked());
        QVERIFY(board.button("qa-rush")->isChecked());
        QTest::mouseClick(board.button("qa-pause"), Qt::LeftButton);
        QTRY_COMPARE(board.rig.server.count("POST", "/organizations/r-1/operations/resume"), 1);
        QVERIFY(!openDialog(PauseDialog::testKey));
        // Both buttons are disabled while the resume is under way, and a click sent too early
        // would be lost.
        QTRY_VERIFY(board.button("qa-rush")->isEnabled());
        QTest::mouseClick(board.button("qa-rush"), Qt::LeftButton);
        QTRY_COMPARE(board.rig.server.count("PUT", "/organizations/r-1/operations/rush"), 1);
        // There is no separate call to end busy mode: it is the same PUT with 0 extra minutes, and
        // the duration still goes along as 120.
        QCOMPARE(board.rig.server.requests("PUT", "/organizations/r-1/operations/rush").first().object(),
                 json(R"({"extraMinutes":0,"minutes":120})"));
        QVERIFY(!openDialog(RushDialog::testKey));
    }

    void buttonsWaitWhileAnActionRuns()
    {
        Board board("en", json(R"({"pause":{"until":"2026-12-14T12:30:00Z"}})"));
        QVERIFY(board.rig.load());
        // Keeps the request unanswered, so the state in between lasts long enough to be checked.
        board.rig.server.holdAll("POST", kOperation);
        QTest::mouseClick(board.button("qa-pause"), Qt::LeftButton);
        QTRY_COMPARE(board.rig.server.pending().size(), 1);
        QVERIFY(!board.button("qa-pause")->isEnabled());
        // The other button waits too, although it was not tapped, so a second operation cannot
        // start before the first is answered.
        QVERIFY(!board.button("qa-rush")->isEnabled());
        board.rig.server.pending().first()->respond(FakeResponse::json(QJsonObject{}));
        QTRY_VERIFY(board.button("qa-pause")->isEnabled());
    }

    void failuresAreToldInTheUsersLanguage_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("no answer") << FakeResponse::closeMidway() << "Pas de connexion au serveur";
        QTest::newRow("refused") << FakeResponse::error(403, "FORBIDDEN")
                                 << "Vous n'avez pas le droit d'effectuer cette action.";
        // The server's code for this conflict has no text of its own, so the user gets the general
        // message.
        QTest::newRow("conflict") << FakeResponse::error(409, "ALREADY_RESUMED") << "Action impossible. Réessayez.";
    }

    void failuresAreToldInTheUsersLanguage()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        // With a pause running, a single tap sends the resume with no dialog in between.
        Board board("fr", json(R"({"pause":{"until":"2026-12-14T12:30:00Z"}})"));
        QVERIFY(board.rig.load());
        board.rig.server.on("POST", kOperation, answer);
        QTest::mouseClick(board.button("qa-pause"), Qt::LeftButton);
        QTRY_COMPARE(Notice::lastText(), text);
        QCOMPARE(Notice::lastKey(), QStringLiteral("shop-error"));
        // The button keeps the running pause and is usable again.
        QVERIFY(board.button("qa-pause")->isEnabled());
        QCOMPARE(board.button("qa-pause")->text(), QStringLiteral("Reprendre les commandes"));
    }

    void screens_data() { addScreenRows(); }

    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString suffix = code + (brightness == VmBrightness::dark ? "-dark" : "-light");
        Board board(code, json(R"({"acceptingOrders":true})"));
        // The board is built without a brightness, so it is set here, before the dialogs that are
        // pictured open.
        board.themed.theme.forceBrightness(brightness);
        QVERIFY(board.rig.load());

        QTest::mouseClick(board.button("qa-pause"), Qt::LeftButton);
        QTRY_VERIFY(openDialog(PauseDialog::testKey));
        QDialog* pause = openDialog(PauseDialog::testKey);
        // A chosen reason enables the confirm button, so the picture shows the dialog ready to
        // send.
        tap(pause, "pause-reason-NO_STOCK");
        // Until the window system has exposed the dialog, the picture could come out blank.
        QVERIFY(QTest::qWaitForWindowExposed(pause));
        QVERIFY(saveScreen(pause, "shop-pause-dialog-" + suffix));
        pause->reject();

        QTest::mouseClick(board.button("qa-rush"), Qt::LeftButton);
        QTRY_VERIFY(openDialog(RushDialog::testKey));
        QDialog* rush = openDialog(RushDialog::testKey);
        QVERIFY(QTest::qWaitForWindowExposed(rush));
        QVERIFY(saveScreen(rush, "shop-rush-dialog-" + suffix));
        rush->reject();
        // Waits for the dialog to go while the board still exists, so it does not show up in the
        // next row's lookup.
        QTRY_VERIFY(!openDialog(RushDialog::testKey));
    }
};

QTEST_MAIN(QuickActionsTest)
#include "quick_actions_test.moc"
