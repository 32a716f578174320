#include "velmora_foundation/ui/bottom_sheet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

using namespace velmora;

namespace {

// A window of a known size for the sheets to rise over.
struct Window
{
    QWidget widget;

    explicit Window(QSize size = {800, 600})
    {
        widget.resize(size);
        widget.show();
    }
};

// A press, a move by `dy` (up when negative) and a release on the sheet's handle, as a finger does.
void drag(BottomSheet& sheet, int dy)
{
    auto* handle = sheet.findChild<QWidget*>(QStringLiteral("t-handle"));
    QVERIFY(handle);
    const QPointF from = handle->rect().center();
    const QPointF fromGlobal = handle->mapToGlobal(from);
    const QPointF to = from + QPointF(0, dy);
    const QPointF toGlobal = fromGlobal + QPointF(0, dy);
    // Each event made just before it is sent: events of one mouse share its point's state.
    QMouseEvent press(QEvent::MouseButtonPress, from, fromGlobal, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, to, toGlobal, Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, toGlobal, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(handle, &release);
}

} // namespace

class BottomSheetTest : public QObject
{
    Q_OBJECT

private slots:
    // The sheet sits on the window's bottom edge, centred and no wider than its widest, at its
    // share of the window's height; one asked across the window takes the whole width.
    void takesItsPlace_data()
    {
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("width");
        QTest::newRow("counter") << int(BottomSheet::kMaxWidth) << 720;
        QTest::newRow("across") << int(QWIDGETSIZE_MAX) << 800;
    }

    void takesItsPlace()
    {
        QFETCH(int, maxWidth);
        QFETCH(int, width);
        Window window;
        BottomSheet sheet(&window.widget, QStringLiteral("ar"), QStringLiteral("t"), 0.5, maxWidth);
        QCOMPARE(sheet.objectName(), QStringLiteral("t-sheet"));
        QCOMPARE(sheet.layoutDirection(), Qt::RightToLeft);
        sheet.show();
        const QRect area = window.widget.geometry();
        QCOMPARE(sheet.geometry().bottom(), area.bottom());
        QCOMPARE(sheet.height(), 300);
        QCOMPARE(sheet.width(), width);
        QCOMPARE(sheet.geometry().center().x() - area.center().x(), 0);
    }

    // Dragged up the sheet grows by as much, dragged down it shrinks, and it stays between its
    // lowest and the tallest share of the window, however far the finger goes; its bottom stays
    // on the window's edge. The window system takes each new height on its next turn.
    void dragsBetweenItsBounds()
    {
        Window window;
        BottomSheet sheet(&window.widget, QStringLiteral("en"), QStringLiteral("t"), 0.5);
        sheet.show();
        drag(sheet, -100);
        QTRY_COMPARE(sheet.height(), 400);
        drag(sheet, 50);
        QTRY_COMPARE(sheet.height(), 350);
        drag(sheet, -2000);
        QTRY_COMPARE(sheet.height(), int(600 * BottomSheet::kMaxShare));
        drag(sheet, 2000);
        QTRY_COMPARE(sheet.height(), BottomSheet::kMinHeight);
        QTRY_COMPARE(sheet.geometry().bottom(), window.widget.geometry().bottom());
        // The height chosen holds when the sheet takes its place again.
        sheet.place();
        QTRY_COMPARE(sheet.height(), BottomSheet::kMinHeight);
    }

    // Without a share the sheet is as tall as its content; a press in the content drags nothing.
    void fitsItsContent()
    {
        Window window;
        BottomSheet sheet(&window.widget, QStringLiteral("en"), QStringLiteral("t"), std::nullopt);
        auto* tall = new QLabel(QStringLiteral("Content"));
        tall->setFixedHeight(260);
        sheet.body()->addWidget(tall);
        sheet.show();
        QCOMPARE(sheet.height(), sheet.sizeHint().height());
        QVERIFY(sheet.height() >= 260);
        const int before = sheet.height();
        QTest::mousePress(tall, Qt::LeftButton);
        QTest::mouseMove(tall, QPoint(10, -200));
        QTest::mouseRelease(tall, Qt::LeftButton);
        QCOMPARE(sheet.height(), before);
    }

    // Escape closes the sheet with no answer, and one that deletes itself on close is gone after.
    void escapeCloses()
    {
        Window window;
        auto* sheet = new BottomSheet(&window.widget, QStringLiteral("en"), QStringLiteral("t"), 0.5);
        QPointer<BottomSheet> guard = sheet;
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy rejected(sheet, &QDialog::rejected);
        sheet->open();
        QVERIFY(sheet->isVisible());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QCOMPARE(rejected.count(), 1);
        QTRY_VERIFY(!guard);
    }
};

QTEST_MAIN(BottomSheetTest)
#include "bottom_sheet_test.moc"
