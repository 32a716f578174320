/*
 * Exercises the helpers that pages and dialogs are built from: room at the bottom, navigation
 * between pages, waiting for a dialog, the common dialog frame and short notices. Waiting calls
 * are started first, then the page or dialog is closed, and VM_AWAIT lets the event loop run until
 * the waiter has its result. Pages and dialogs may be destroyed by closing, so the tests watch
 * them through QPointer and retry the checks that depend on deferred deletion. Widgets are found
 * by the object names that the helpers derive from the keys passed in.
 */
#include "tests/support/async_test.h"
#include "velmora_foundation/ui/bottom_room.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/titled_page.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;

class PageHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    // A tab's page keeps its own bottom margin and adds the room the floating navigation needs,
    // which goes again when the window widens.
    void pagesKeepRoomForTheFloatingNavigation()
    {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        // The bottom margin of 8 is the page's own. With 96 of room it becomes 104, and the other
        // three sides stay at 4.
        column->setContentsMargins(4, 4, 4, 8);
        keepBottomRoom(&page, 96);
        QCOMPARE(column->contentsMargins(), QMargins(4, 4, 4, 104));
        // Asking for the same room twice must not add it twice: the result is 8 + 96 = 104 again,
        // not 200. The room is counted from the page's own margin, not from the current one.
        keepBottomRoom(&page, 96);
        QCOMPARE(column->contentsMargins().bottom(), 104);
        // No room brings back the original 8, so that margin has to be remembered across the
        // calls.
        keepBottomRoom(&page, 0);
        QCOMPARE(column->contentsMargins(), QMargins(4, 4, 4, 8));
        QWidget bare;
        // A page without a layout and a null page are both accepted, and no layout is made for the
        // bare one.
        keepBottomRoom(&bare, 96);
        keepBottomRoom(nullptr, 96);
        QVERIFY(!bare.layout());
    }

    void pushedPageCoversTheBaseAndPopReturnsToIt()
    {
        auto* base = new QLabel("base");
        Navigator navigator(base);
        navigator.resize(400, 300);
        navigator.show();
        // Pushing from a widget nested in the base shows that the caller needn't hold the
        // navigator: it is found from where the widget sits.
        auto* inner = new QLabel("inside the base", base);

        auto* page = new QLabel("page");
        Navigator::push(inner, page);
        // The depth counts pushed pages only; the base alone is depth 0.
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.top(), page);
        QCOMPARE(Navigator::of(page), &navigator);

        // The wait starts while the page still exists, because popping destroys it.
        auto closed = test::start(Navigator::closed(page));
        QPointer<QWidget> guard(page);
        Navigator::pop(page);
        QCOMPARE(navigator.depth(), 0);
        QCOMPARE(navigator.top(), base);
        VM_AWAIT(closed);
        // By the time the waiter has resumed, the page is already deleted.
        QVERIFY(!guard);
    }

    void withoutNavigatorThePageOpensAlone()
    {
        QWidget lonely;
        auto* page = new QLabel("page");
        // With no navigator around the widget, the page becomes a window of its own; closed and
        // pop work on it just as on a stacked page.
        Navigator::push(&lonely, page);
        QVERIFY(page->isWindow());
        QVERIFY(page->isVisible());
        auto closed = test::start(Navigator::closed(page));
        Navigator::pop(page);
        VM_AWAIT(closed);
    }

    void closedOfNoPageCompletesAtOnce()
    {
        // A null page has nothing to wait for, so the wait must complete instead of hanging.
        auto closed = test::start(Navigator::closed(nullptr));
        VM_AWAIT(closed);
    }

    void dialogResultReachesTheWaiter()
    {
        QWidget parent;
        auto* dialog = new QDialog(&parent);
        auto result = test::start(runDialog(dialog));
        // Starting the wait is enough to show the dialog, and control returns here while it is
        // open.
        QVERIFY(dialog->isVisible());
        // The zero timer accepts from the event loop, once the await below is running. With the
        // dialog as its context, the call is dropped if the dialog goes first.
        QTimer::singleShot(0, dialog, &QDialog::accept);
        VM_AWAIT(result);
        QCOMPARE(*result->value, int(QDialog::Accepted));
    }

    void destroyedDialogCountsAsRejected()
    {
        auto* dialog = new QDialog;
        auto result = test::start(runDialog(dialog));
        // Nobody accepts or rejects this dialog; its destruction alone must give the waiter an
        // answer.
        delete dialog;
        VM_AWAIT(result);
        QCOMPARE(*result->value, int(QDialog::Rejected));
    }

    // A dialog left by a tap outside: the window below takes neither the press nor a key while it
    // is open, the press calls the dialog's leaving, and the window is the user's again after.
    void aTapOutsideLeavesTheDialog()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        auto* button = new QPushButton("Go", &window);
        column->addWidget(field);
        column->addWidget(button);
        window.resize(400, 300);
        window.show();
        field->setFocus();
        QSignalSpy pressed(button, &QPushButton::clicked);
        auto* dialog = new QDialog(&window);
        // The dialog deletes itself on closing, so the callback below holds a QPointer and checks
        // it before rejecting.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QDialog> shown(dialog);
        int taps = 0;
        auto result = test::start(runDialogLeftOutside(dialog, [&taps, shown] {
            ++taps;
            if (shown)
                shown->reject();
        }));
        QVERIFY(dialog->isVisible());
        // Under a modal dialog Qt would withhold input from the window below, and the tap outside
        // would not be noticed there.
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        // Through the window, as the user's keys and presses come.
        const QPoint onButton = button->mapTo(&window, button->rect().center());
        // Keys sent to the window's handle are routed as real ones are. Sent to the field
        // directly, they would reach it even with the dialog open and prove nothing.
        for (const char key : {'a', 'b', 'c'})
            QTest::keyClick(window.windowHandle(), key);
        QCOMPARE(field->text(), QString());
        // The press lands exactly where the Go button is, so one tap and no click show that it was
        // caught before the button.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
        VM_AWAIT(result);
        QCOMPARE(*result->value, int(QDialog::Rejected));
        QCOMPARE(taps, 1);
        QCOMPARE(pressed.size(), 0);
        QTRY_VERIFY(!shown);
        // The cover has to be gone before the second press, or that press would be swallowed too.
        QTRY_VERIFY(!window.findChild<QWidget*>("outside-tap-cover"));
        // The window's own focus widget is compared rather than hasFocus, which would also require
        // the window to be active.
        QCOMPARE(window.focusWidget(), field);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
        QCOMPARE(pressed.size(), 1);
    }

    // The dialog frame: keyed title and buttons, cancel rejects, confirm accepts and is pressed,
    // never defaulted, the layout follows the language.
    void dialogFrameAnswersTheDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("cancel") << "pick-cancel" << int(QDialog::Rejected);
        QTest::newRow("confirm") << "pick-confirm" << int(QDialog::Accepted);
    }
    void dialogFrameAnswersTheDialog()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QDialog dialog;
        // The last argument is a prefix: "pick" gives the names pick-title, pick-cancel and
        // pick-confirm used below.
        const DialogFrame frame = DialogFrame::build(&dialog, "ar", "Pick", "Cancel", "Go", "pick");
        frame.content->addWidget(DialogFrame::caption("ar", "caption"));
        QCOMPARE(dialog.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(dialog.windowTitle(), QString("Pick"));
        QCOMPARE(dialog.findChild<QLabel*>("pick-title")->text(), QString("Pick"));
        QCOMPARE(frame.cancel, dialog.findChild<QPushButton*>("pick-cancel"));
        QCOMPARE(frame.confirm, dialog.findChild<QPushButton*>("pick-confirm"));
        // Enter presses a dialog's default button, so a default here would let Enter in a field
        // confirm the dialog.
        QVERIFY(!frame.confirm->isDefault());
        QVERIFY(qobject_cast<velmora::VmTextButton*>(frame.cancel));
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        // The dialog was only shown, with no waiter, so the result is read from it straight after
        // the click.
        QCOMPARE(dialog.result(), result);
    }

    // A dialog that checks its content first keeps the confirming button to itself, under its own
    // key; a dialog with one button has no cancelling one.
    void dialogFrameOptions()
    {
        QDialog dialog;
        DialogFrameOptions options;
        options.confirmAccepts = false;
        options.confirmKey = "pick-send";
        // The empty label leaves the cancelling button out, so frame.cancel is null and callers
        // must check it before use. The key from the options takes the place of "pick-confirm".
        const DialogFrame frame = DialogFrame::build(&dialog, "en", "Pick", {}, "Send", "pick", options);
        QCOMPARE(frame.cancel, nullptr);
        QVERIFY(!dialog.findChild<QPushButton*>("pick-cancel"));
        QCOMPARE(frame.confirm, dialog.findChild<QPushButton*>("pick-send"));
        int checks = 0;
        connect(frame.confirm, &QPushButton::clicked, &dialog, [&checks] { ++checks; });
        dialog.show();
        QTest::mouseClick(frame.confirm, Qt::LeftButton);
        QCOMPARE(checks, 1);
        QVERIFY(dialog.isVisible());
        // Rejected is 0, also the result of a dialog nobody has answered; with the dialog still
        // visible, it shows that the click didn't accept.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Content shown after the dialog opened scrolls within the dialog's height: the dialog, and
    // its actions with it, stay as they were.
    void dialogFrameScrollsWhatComesLater()
    {
        QDialog dialog;
        const DialogFrame frame = DialogFrame::build(&dialog, "en", "Pick", "Cancel", "Go", "pick");
        frame.content->addWidget(DialogFrame::caption("en", "caption"));
        auto* late = new QLabel("late");
        late->setFixedHeight(200);
        // Hidden before the dialog opens, so its 200 px don't count in the opening size.
        late->hide();
        frame.content->addWidget(late);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(dialog.isVisible());
        // Taken once the window is exposed, when its opening size is settled; earlier, a later
        // adjustment could pass for growth.
        const QRect before = dialog.geometry();
        late->show();
        QTRY_VERIFY(dialog.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
        QCOMPARE(dialog.geometry(), before);
    }

    void dialogActionsAreTwoTextButtons()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        // The row works in a plain dialog without the frame, and its confirming button is already
        // connected to accept.
        layout->addLayout(DialogFrame::actions(&dialog, "No", "d-no", "Yes", "d-yes"));
        for (const char* key : {"d-no", "d-yes"})
            QVERIFY(qobject_cast<velmora::VmTextButton*>(dialog.findChild<QPushButton*>(key)));
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>("d-yes"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A page's scrolling column stays at most its width, centred, and back closes the page.
    void titledPageColumnIsCentredAndBackPops()
    {
        auto* base = new QLabel("base");
        Navigator navigator(base);
        // Wider than the column may be, so the limit decides the width and not the window.
        navigator.resize(1200, 600);
        navigator.show();
        auto* page = new TitledPage;
        page->setTitle("Receipt");
        QVBoxLayout* column = page->setScrollingColumn();
        auto* filler = new QLabel("content");
        column->addWidget(filler);
        Navigator::push(base, page);
        QCOMPARE(page->windowTitle(), QString("Receipt"));
        QVERIFY(qobject_cast<QScrollArea*>(page->body()));
        // The returned layout belongs to the widget inside the scroll area, so its parent is what
        // has the column's width. That width settles only after layout events, hence the retries.
        QTRY_COMPARE(column->parentWidget()->width(), TitledPage::maxColumnWidth);
        const QRect shown{column->parentWidget()->mapTo(page, QPoint{0, 0}), column->parentWidget()->size()};
        // One pixel is allowed for rounding. QRect counts its right edge inside: a column at x 200
        // and 800 wide ends at 999 and has its centre at 599, while half of 1200 is 600.
        QVERIFY(qAbs(shown.center().x() - page->width() / 2) <= 1);

        QPointer<QWidget> guard(page);
        QTest::mouseClick(page->findChild<QToolButton*>(TitledPage::backKey), Qt::LeftButton);
        QCOMPARE(navigator.depth(), 0);
        QTRY_VERIFY(!guard);
    }

    // Escape goes back from the page shown, typed in one of its fields, one page at a time; a
    // page without a way back stays.
    void escapeGoesBackOnePage()
    {
        auto* base = new QLabel("base");
        Navigator navigator(base);
        navigator.resize(800, 600);
        navigator.show();
        // Keyboard focus needs an active window, and the field below is given focus before Escape
        // is typed.
        QVERIFY(QTest::qWaitForWindowActive(&navigator));
        auto* first = new TitledPage;
        Navigator::push(base, first);
        auto* second = new TitledPage;
        auto* field = new QLineEdit;
        second->setScrollingColumn()->addWidget(field);
        Navigator::push(first, second);
        field->setFocus();
        // Typed in the second page's field, Escape closes that page alone, so the depth goes from
        // 2 to 1.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.top(), first);
        // Hiding the back button also takes Escape away: the page stays until the button is
        // visible again.
        first->setBackVisible(false);
        QTest::keyClick(&navigator, Qt::Key_Escape);
        QCOMPARE(navigator.depth(), 1);
        first->setBackVisible(true);
        QTest::keyClick(&navigator, Qt::Key_Escape);
        QCOMPARE(navigator.depth(), 0);
        // On the base there is nothing to go back to, so another Escape changes nothing.
        QTest::keyClick(&navigator, Qt::Key_Escape);
        QCOMPARE(navigator.top(), base);
    }

    void noticeReplacesTheLastOneAndRunsItsAction()
    {
        // The last text and key are static and could still hold another test's notice.
        Notice::resetTestHooks();
        QWidget window;
        window.resize(500, 400);
        window.show();
        auto* child = new QWidget(&window);

        Notice::show(child, "first", "n-first");
        QVERIFY(window.findChild<QWidget*>("n-first"));
        int runs = 0;
        Notice::show(child, "second", "n-second", Notice::Action{"Undo", [&] {
                                                                     ++runs;
                                                                     // An action may show the next notice.
                                                                     Notice::show(child, "third", "n-third");
                                                                 }});
        // Checked without waiting: the old notice must be out of the window as soon as the next
        // one is shown.
        QVERIFY(!window.findChild<QWidget*>("n-first"));
        QCOMPARE(Notice::lastText(), QString("second"));
        QCOMPARE(Notice::lastKey(), QString("n-second"));

        auto* bar = window.findChild<QWidget*>("n-second");
        QVERIFY(bar);
        QVERIFY(bar->geometry().bottom() <= window.height());
        QTest::mouseClick(window.findChild<QPushButton*>("n-second-action"), Qt::LeftButton);
        QCOMPARE(runs, 1);
        // The action showed the third notice while the second one's click was still being handled.
        // Closing the second must not take the third with it, so both are checked below.
        QCOMPARE(Notice::lastText(), QString("third"));
        QTRY_VERIFY(!window.findChild<QWidget*>("n-second"));
        QVERIFY(window.findChild<QWidget*>("n-third"));
    }
};

QTEST_MAIN(PageHelpersTest)
#include "page_helpers_test.moc"
