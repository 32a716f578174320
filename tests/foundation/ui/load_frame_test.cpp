// A frame in place of a page's content: one face at a time (spinner, message, content), a message
// whose button loads again and hides when there is nothing to retry, a content replaced from its
// own button's click, and a scroll area whose new content keeps the place the user scrolled to.
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/load_frame.h"

#include "tests/support/drain_events.h"
#include "tests/support/screen_kit.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace velmora;
using namespace velmora::test;

namespace {

// Rows of a fixed 40 px make the page's height follow from its row count, whatever the font: 30
// rows are at least 1200 px tall. The page comes back without a parent, so whoever receives it
// must take it over.
QWidget* tallPage(int rows)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (int row = 0; row < rows; ++row) {
        auto* line = new QLabel(QStringLiteral("row %1").arg(row), page);
        line->setFixedHeight(40);
        column->addWidget(line);
    }
    return page;
}

} // namespace

class LoadFrameTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsOneFaceAtATime()
    {
        ThemedScreen screen;
        LoadFrame frame(LoadFrame::Look{});
        // The names go to the spinner, the text and the button in that order; the lookups below
        // find them by these names.
        frame.setKeys(QStringLiteral("f-loading"), QStringLiteral("f-text"), QStringLiteral("f-retry"));
        auto* content = new QLabel(QStringLiteral("data"));
        content->setObjectName(QStringLiteral("f-content"));
        frame.setContent(content);
        frame.resize(400, 300);
        frame.show();
        // The spy listens from before the first face, so a count of 1 after the click also shows
        // that changing faces emits nothing.
        QSignalSpy retried(&frame, &LoadFrame::buttonClicked);

        frame.showLoading();
        QVERIFY(visibleIn(&frame, QStringLiteral("f-loading")));
        QVERIFY(!visibleIn(&frame, QStringLiteral("f-text")));
        QVERIFY(!visibleIn(&frame, QStringLiteral("f-content")));

        // The third argument is what gives the message its button; the later call without it must
        // hide a button that was already there.
        frame.showMessage(QStringLiteral("Could not load"), QStringLiteral("en"), QStringLiteral("Retry"));
        QVERIFY(!visibleIn(&frame, QStringLiteral("f-loading")));
        QCOMPARE(textIn(&frame, QStringLiteral("f-text")), QStringLiteral("Could not load"));
        QCOMPARE(textIn(&frame, QStringLiteral("f-retry")), QStringLiteral("Retry"));
        QVERIFY(visibleIn(&frame, QStringLiteral("f-retry")));
        QTest::mouseClick(find<QPushButton>(&frame, QStringLiteral("f-retry")), Qt::LeftButton);
        QCOMPARE(retried.count(), 1);

        // Nothing that a retry would change: the message stands alone.
        frame.showMessage(QStringLiteral("Not allowed"), QStringLiteral("en"));
        QVERIFY(visibleIn(&frame, QStringLiteral("f-text")));
        QVERIFY(!visibleIn(&frame, QStringLiteral("f-retry")));

        // The content was set once, before the spinner and two messages, and must still be there
        // without another setContent.
        frame.showContent();
        QVERIFY(visibleIn(&frame, QStringLiteral("f-content")));
        QVERIFY(!visibleIn(&frame, QStringLiteral("f-text")));
    }

    // Among other parts of a column, a frame that takes the room of the face shown leaves no gap
    // the height of its message while it loads; the stacked frame keeps the room of the largest.
    void roomWhileLoading_data()
    {
        QTest::addColumn<bool>("roomOfShown");
        QTest::addRow("room of the face shown") << true;
        QTest::addRow("room of the largest") << false;
    }

    void roomWhileLoading()
    {
        QFETCH(bool, roomOfShown);
        ThemedScreen screen;
        LoadFrame::Look look;
        // The look is handed over at construction, so the choice has to be made before the frame
        // exists.
        look.roomOfShown = roomOfShown;
        LoadFrame frame(look);
        frame.setKeys(QStringLiteral("f-loading"), QStringLiteral("f-text"), QStringLiteral("f-retry"));
        auto* link = new QPushButton(QStringLiteral("See the plans"));
        link->setObjectName(QStringLiteral("f-link"));
        // A widget added here belongs to the message's face: it shows with the message and hides
        // with it while loading.
        frame.addUnderMessage(link);
        frame.resize(400, 600);
        frame.show();

        // Three lines of text, a button and the link make this face much taller than the spinner,
        // so the two layouts can be told apart.
        frame.showMessage(QStringLiteral("A reason\non three\nlines"), QStringLiteral("en"), QStringLiteral("Retry"));
        QVERIFY(visibleIn(&frame, QStringLiteral("f-link")));
        // The hint is what a surrounding column would reserve; the frame's own height was set by
        // resize and says nothing about a face.
        const int messageHeight = frame.sizeHint().height();
        frame.showLoading();
        QVERIFY(visibleIn(&frame, QStringLiteral("f-loading")));
        QVERIFY(!visibleIn(&frame, QStringLiteral("f-link")));
        // With a message of 160 px, loading must ask for less than 80 px in the first layout and
        // for exactly 160 px in the second.
        if (roomOfShown)
            QVERIFY(frame.sizeHint().height() < messageHeight / 2);
        else
            QCOMPARE(frame.sizeHint().height(), messageHeight);
    }

    void contentReplacedFromItsOwnClick()
    {
        ThemedScreen screen;
        LoadFrame frame(LoadFrame::Look{});
        auto* old = new QPushButton(QStringLiteral("Save"));
        old->setObjectName(QStringLiteral("f-save"));
        frame.setContent(old);
        frame.showContent();
        frame.show();
        QPointer<QPushButton> oldButton = old;
        // The button is replaced while its own clicked signal is still being emitted, so
        // destroying it at once would pull it from under its mouse handling.
        connect(old, &QPushButton::clicked, &frame, [&frame] {
            auto* fresh = new QLabel(QStringLiteral("saved"));
            fresh->setObjectName(QStringLiteral("f-saved"));
            frame.setContent(fresh);
            frame.showContent();
        });

        QTest::mouseClick(old, Qt::LeftButton);
        QVERIFY(visibleIn(&frame, QStringLiteral("f-saved")));
        // The old button must leave the frame right away, even though it may live until control is
        // back in the event loop.
        QVERIFY(!frame.findChild<QWidget*>(QStringLiteral("f-save")));
        // A deferred deletion happens only when its posted event is delivered, so the pointer can
        // be checked for null only after this.
        drainPostedEvents();
        QVERIFY(!oldButton);
    }

    void replacedContentKeepsTheScrolledPlace()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QScrollArea* scroll = fittedScroll(&window);
        layout->addWidget(scroll);
        window.resize(300, 200);
        replaceScrolled(scroll, tallPage(30));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // 300 lies well within the range: at least 1200 px of rows less a viewport of at most 200
        // px leaves 1000, so the bar doesn't clamp it.
        scroll->verticalScrollBar()->setValue(300);
        QPointer<QWidget> first = scroll->widget();

        // The new page is as tall as the old one, so 300 stays reachable. The value is read with
        // no event handling in between: the place must be restored by the time the call returns.
        replaceScrolled(scroll, tallPage(30));
        QCOMPARE(scroll->verticalScrollBar()->value(), 300);
        QVERIFY(scroll->widget() != first);
        drainPostedEvents();
        QVERIFY(!first);
    }
};

QTEST_MAIN(LoadFrameTest)
#include "load_frame_test.moc"
