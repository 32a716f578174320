#include "tests/support/hold_clock.h"
#include "velmora_foundation/ui/board_hold.h"

#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QString text(const BoardHold::Shown& shown)
{
    QStringList gone(shown.gone.cbegin(), shown.gone.cend());
    gone.sort();
    return shown.keys.join(u',') + QStringLiteral(" | gone ") + gone.join(u',') +
           QStringLiteral(" | waiting %1").arg(shown.waiting);
}

} // namespace

class BoardHoldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A list shown before the pointer came, then what the board holds while the pointer stays
    // (each poll's list in turn), then what shows once it leaves.
    void holdsUnderThePointer_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QList<QStringList>>("polls");
        QTest::addColumn<QString>("held");

        QTest::newRow("arrives on top") << true << QStringList{"a", "b"} << QList<QStringList>{{"n", "a", "b"}}
                                        << "a,b | gone  | waiting 1";
        QTest::newRow("arrives below") << true << QStringList{"a", "b"} << QList<QStringList>{{"a", "b", "n"}}
                                       << "a,b | gone  | waiting 1";
        QTest::newRow("two arrive, one each poll")
            << true << QStringList{"a"} << QList<QStringList>{{"n", "a"}, {"m", "n", "a"}} << "a | gone  | waiting 2";
        QTest::newRow("arrives in an empty list")
            << true << QStringList{} << QList<QStringList>{{"n"}} << " | gone  | waiting 1";
        QTest::newRow("changes in place")
            << true << QStringList{"a", "b"} << QList<QStringList>{{"a", "b"}} << "a,b | gone  | waiting 0";
        QTest::newRow("moves inside the list")
            << true << QStringList{"a", "b", "c"} << QList<QStringList>{{"c", "a", "b"}} << "a,b,c | gone  | waiting 0";
        QTest::newRow("leaves the list") << true << QStringList{"a", "b", "c"} << QList<QStringList>{{"a", "c"}}
                                         << "a,b,c | gone b | waiting 0";
        QTest::newRow("the last one leaves")
            << true << QStringList{"a"} << QList<QStringList>{{}} << "a | gone a | waiting 0";
        QTest::newRow("one leaves, another arrives")
            << true << QStringList{"a", "b"} << QList<QStringList>{{"n", "a"}} << "a,b | gone b | waiting 1";
        QTest::newRow("leaves and comes back")
            << true << QStringList{"a", "b"} << QList<QStringList>{{"a"}, {"a", "b"}} << "a,b | gone  | waiting 0";
        // Nothing of the list was under the pointer: it shows what it has.
        QTest::newRow("first shown while pointed")
            << false << QStringList{} << QList<QStringList>{{"n", "a"}} << "n,a | gone  | waiting 0";
    }
    void holdsUnderThePointer()
    {
        QFETCH(bool, shownBefore);
        QFETCH(QStringList, before);
        QFETCH(QList<QStringList>, polls);
        QFETCH(QString, held);
        BoardHold hold;
        QSignalSpy released(&hold, &BoardHold::released);
        if (shownBefore)
            QCOMPARE(text(hold.show("new", before)), text({before, {}, 0}));
        hold.setPointed(true);
        BoardHold::Shown shown;
        for (const QStringList& poll : polls)
            shown = hold.show("new", poll);
        QCOMPARE(text(shown), held);
        QCOMPARE(released.size(), 0);

        hold.setPointed(false);
        QCOMPARE(released.size(), 1);
        // The list as the board gives it, in its order.
        QCOMPARE(text(hold.show("new", polls.last())), text({polls.last(), {}, 0}));
    }

    // Each list keeps its own items; the pointer coming back holds what shows then.
    void listsAndPassesAreSeparate()
    {
        BoardHold hold;
        hold.show("new", {"a"});
        hold.show("events", {"e1"});
        hold.setPointed(true);
        QCOMPARE(text(hold.show("new", {"b", "a"})), "a | gone  | waiting 1");
        QCOMPARE(text(hold.show("events", {})), "e1 | gone e1 | waiting 0");
        hold.setPointed(false);
        hold.show("new", {"b", "a"});
        hold.setPointed(true);
        QCOMPARE(text(hold.show("new", {"c", "b", "a"})), "b,a | gone  | waiting 1");
        QCOMPARE(text(hold.show("events", {"e2"})), "e1 | gone e1 | waiting 1");
    }

    // Forgotten lists show what they have, also while the pointer stays; then they hold again.
    void forgottenListsShowWhatTheyHave()
    {
        BoardHold hold;
        hold.show("new", {"a"});
        hold.setPointed(true);
        hold.forget();
        QCOMPARE(text(hold.show("new", {"b", "a"})), "b,a | gone  | waiting 0");
        QCOMPARE(text(hold.show("new", {"c", "b", "a"})), "b,a | gone  | waiting 1");
    }

    // The pointer's presence over a watched board holds it, not its motion: a board shown again
    // under a pointer at rest holds at once. A press would not reach the board while a modal
    // dialog or a popup is open, nor where a widget of the window lies over it: there the board
    // does not hold. Leaving releases it; it is asked again where the pointer is whenever a list
    // shows.
    void aWatchedBoardHoldsWhereAPressWouldLand()
    {
        HoldClock hand;
        QWidget window;
        window.resize(400, 300);
        window.move(0, 0);
        auto* board = new QWidget(&window);
        board->setGeometry(0, 0, 300, 300);
        auto* bar = new QWidget(&window);
        bar->setGeometry(0, 250, 300, 50);
        BoardHold hold;
        hold.watch(board);
        QSignalSpy released(&hold, &BoardHold::released);
        QCursor::setPos(-100, -100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(text(hold.show("new", {"a"})), "a | gone  | waiting 0");
        const QPoint onBoard = window.mapToGlobal(QPoint(150, 100));
        const QPoint onBar = window.mapToGlobal(QPoint(150, 275));

        // Put at rest while the window is away: shown again, it holds without a move.
        window.hide();
        QCursor::setPos(onBoard);
        QCoreApplication::processEvents();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(hold.isPointed());
        QCOMPARE(text(hold.show("new", {"b", "a"})), "a | gone  | waiting 1");

        // Over the bar drawn on the board's foot.
        QCursor::setPos(onBar);
        QTRY_COMPARE(released.size(), 1);
        QVERIFY(!hold.isPointed());
        QCursor::setPos(onBoard);
        QTRY_VERIFY(hold.isPointed());

        // A modal dialog takes the press; once it closes the board under the pointer holds again.
        {
            QDialog dialog(&window);
            dialog.setGeometry(window.geometry().right() + 50, 0, 100, 100);
            dialog.open();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTRY_COMPARE(released.size(), 2);
            QCOMPARE(text(hold.show("new", {"c", "b", "a"})), "c,b,a | gone  | waiting 0");
            dialog.close();
            QTRY_VERIFY(hold.isPointed());
        }
        QCOMPARE(text(hold.show("new", {"d", "c", "b", "a"})), "c,b,a | gone  | waiting 1");

        // So does a popup, wherever it opens.
        QMenu menu;
        menu.addAction(QStringLiteral("one"));
        menu.popup(window.mapToGlobal(QPoint(310, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(!hold.isPointed());
        QCOMPARE(released.size(), 3);
        menu.close();
        QVERIFY(hold.isPointed());

        // Asked when a list shows: the pointer gone, the list shows as it is.
        QCursor::setPos(-100, -100);
        QCOMPARE(text(hold.show("new", {"d", "c", "b", "a"})), "d,c,b,a | gone  | waiting 0");
        QCOMPARE(released.size(), 4);
        QCursor::setPos(onBoard);
        QTRY_VERIFY(hold.isPointed());
        window.hide();
        QVERIFY(!hold.isPointed());
    }

    // A hold lasts while a hand is on the pointer: it ends once the hand has rested, though the
    // pointer stays over the board (a touch screen leaves it where it tapped); what waited then
    // shows, and so does what comes next. The hand stirring again holds the board anew, and
    // leaving a board that holds no more ends nothing.
    void aHoldEndsOnceTheHandRests()
    {
        HoldClock hand;
        BoardHold hold;
        QSignalSpy released(&hold, &BoardHold::released);
        hold.show("new", {"a"});
        hold.setPointed(true);
        hand.advanceMs(BoardHold::handRests.count() - 1);
        hold.stir();
        hand.advanceMs(BoardHold::handRests.count() - 1);
        QCOMPARE(text(hold.show("new", {"b", "a"})), "a | gone  | waiting 1");
        QCOMPARE(released.size(), 0);

        hand.advanceMs(2);
        // Seen by the hold itself, with nothing asked of it.
        QTRY_COMPARE(released.size(), 1);
        QVERIFY(!hold.isPointed());
        QCOMPARE(text(hold.show("new", {"b", "a"})), "b,a | gone  | waiting 0");
        QCOMPARE(text(hold.show("new", {"c", "b", "a"})), "c,b,a | gone  | waiting 0");

        hold.stir();
        QVERIFY(hold.isPointed());
        QCOMPARE(text(hold.show("new", {"d", "c", "b", "a"})), "c,b,a | gone  | waiting 1");
        hand.letTheHandRest();
        QVERIFY(!hold.isPointed());
        QCOMPARE(released.size(), 2);
        hold.setPointed(false);
        QCOMPARE(released.size(), 2);
    }

    // The hand's moves and presses over the window keep a watched board held; once it has rested
    // the board shows what waited, and what moved then takes no press for a moment: a press (and
    // its release) on the board within half a second lands on nothing, one after it lands. A hold
    // that ends with nothing waiting leaves the next press alone.
    void whatMovedWhenTheHoldEndedTakesNoPressAtOnce()
    {
        HoldClock hand;
        QWidget window;
        window.resize(300, 300);
        window.move(0, 0);
        auto* button = new QPushButton(QStringLiteral("card"), &window);
        button->setGeometry(0, 0, 300, 300);
        BoardHold hold;
        hold.watch(&window);
        QSignalSpy released(&hold, &BoardHold::released);
        QSignalSpy clicked(button, &QPushButton::clicked);
        QCursor::setPos(-100, -100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        hold.show("new", {"a"});
        const QPoint at(150, 150);
        QCursor::setPos(window.mapToGlobal(at));
        QTest::mouseMove(window.windowHandle(), at);
        QTRY_VERIFY(hold.isPointed());
        QCOMPARE(text(hold.show("new", {"b", "a"})), "a | gone  | waiting 1");

        // Moves through the window keep it on, however long the pointer stays.
        for (int move = 0; move < 3; ++move) {
            hand.advanceMs(BoardHold::handRests.count() - 1);
            QTest::mouseMove(window.windowHandle(), at + QPoint(move + 1, 0));
            QVERIFY(hold.isPointed());
        }
        QCOMPARE(released.size(), 0);
        hand.letTheHandRest();
        QTRY_COMPARE(released.size(), 1);
        QCOMPARE(text(hold.show("new", {"b", "a"})), "b,a | gone  | waiting 0");

        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(clicked.size(), 0);
        // The press stirred the hand: the board holds again, with nothing waiting.
        QVERIFY(hold.isPointed());
        hand.letItSettle();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);

        hand.letTheHandRest();
        QTRY_COMPARE(released.size(), 2);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 2);
    }

    // Only a pointer that was over the board leaves it.
    void releasedOnlyWhenThePointerLeaves()
    {
        BoardHold hold;
        QSignalSpy released(&hold, &BoardHold::released);
        hold.setPointed(false);
        hold.setPointed(true);
        hold.setPointed(true);
        QCOMPARE(released.size(), 0);
        hold.setPointed(false);
        hold.setPointed(false);
        QCOMPARE(released.size(), 1);
    }
};

QTEST_MAIN(BoardHoldTest)
#include "board_hold_test.moc"
