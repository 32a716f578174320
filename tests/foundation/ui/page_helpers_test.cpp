#include "tests/support/async_test.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/run_dialog.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace velmora;

class PageHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void pushedPageCoversTheBaseAndPopReturnsToIt()
    {
        auto* base = new QLabel("base");
        Navigator navigator(base);
        navigator.resize(400, 300);
        navigator.show();
        auto* inner = new QLabel("inside the base", base);

        auto* page = new QLabel("page");
        Navigator::push(inner, page);
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.top(), page);
        QCOMPARE(Navigator::of(page), &navigator);

        auto closed = test::start(Navigator::closed(page));
        QPointer<QWidget> guard(page);
        Navigator::pop(page);
        QCOMPARE(navigator.depth(), 0);
        QCOMPARE(navigator.top(), base);
        VM_AWAIT(closed);
        QVERIFY(!guard);
    }

    void withoutNavigatorThePageOpensAlone()
    {
        QWidget lonely;
        auto* page = new QLabel("page");
        Navigator::push(&lonely, page);
        QVERIFY(page->isWindow());
        QVERIFY(page->isVisible());
        auto closed = test::start(Navigator::closed(page));
        Navigator::pop(page);
        VM_AWAIT(closed);
    }

    void closedOfNoPageCompletesAtOnce()
    {
        auto closed = test::start(Navigator::closed(nullptr));
        VM_AWAIT(closed);
    }

    void dialogResultReachesTheWaiter()
    {
        QWidget parent;
        auto* dialog = new QDialog(&parent);
        auto result = test::start(runDialog(dialog));
        QVERIFY(dialog->isVisible());
        QTimer::singleShot(0, dialog, &QDialog::accept);
        VM_AWAIT(result);
        QCOMPARE(*result->value, int(QDialog::Accepted));
    }

    void destroyedDialogCountsAsRejected()
    {
        auto* dialog = new QDialog;
        auto result = test::start(runDialog(dialog));
        delete dialog;
        VM_AWAIT(result);
        QCOMPARE(*result->value, int(QDialog::Rejected));
    }

    void noticeReplacesTheLastOneAndRunsItsAction()
    {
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
        QVERIFY(!window.findChild<QWidget*>("n-first"));
        QCOMPARE(Notice::lastText(), QString("second"));
        QCOMPARE(Notice::lastKey(), QString("n-second"));

        auto* bar = window.findChild<QWidget*>("n-second");
        QVERIFY(bar);
        QVERIFY(bar->geometry().bottom() <= window.height());
        QTest::mouseClick(window.findChild<QPushButton*>("n-second-action"), Qt::LeftButton);
        QCOMPARE(runs, 1);
        QCOMPARE(Notice::lastText(), QString("third"));
        QTRY_VERIFY(!window.findChild<QWidget*>("n-second"));
        QVERIFY(window.findChild<QWidget*>("n-third"));
    }
};

QTEST_MAIN(PageHelpersTest)
#include "page_helpers_test.moc"
