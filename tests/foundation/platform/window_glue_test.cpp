#include "velmora_foundation/core/platform/window_glue.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// The host's top-level window as the runner makes it: a widget with the class name as its name.
std::unique_ptr<QWidget> showHostWindow()
{
    auto host = std::make_unique<QWidget>();
    host->setObjectName("HOST_RUNNER_WIN32_WINDOW");
    host->setWindowTitle("Velmora Restaurant");
    host->resize(400, 300);
    host->show();
    host->activateWindow();
    return host;
}

bool minimised(const QWidget& widget)
{
    return widget.windowHandle()->windowStates() & Qt::WindowMinimized;
}

} // namespace

class WindowGlueTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutWindowNothingHappens()
    {
        // Another window, even one titled like the program, is not the host's window.
        QWidget other;
        other.setObjectName("other");
        other.setWindowTitle("Velmora Restaurant");
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        QCOMPARE(appWindowHandle(), std::uintptr_t{0});
        QVERIFY(!appWindowIsForeground());
        flashAppWindow();
        bringAppWindowToFront();
        QVERIFY(other.isActiveWindow());
    }

    void foregroundFollowsActivationAndMinimising()
    {
        auto host = showHostWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        QCOMPARE(appWindowHandle(), static_cast<std::uintptr_t>(host->winId()));
        QVERIFY(appWindowIsForeground());

        // In front but minimised: the user is not looking at it.
        host->showMinimized();
        QTRY_VERIFY(minimised(*host));
        QVERIFY(!appWindowIsForeground());

        bringAppWindowToFront();
        QTRY_VERIFY(!minimised(*host));
        QTRY_VERIFY(appWindowIsForeground());
        QVERIFY(host->isVisible());
    }

    void anotherWindowInFrontThenBroughtBack()
    {
        auto host = showHostWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        QWidget other;
        other.setObjectName("other");
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!appWindowIsForeground());

        flashAppWindow(); // asks for attention; must not steal the focus
        QVERIFY(other.isActiveWindow());

        // Covered but not minimised: made active without being restored.
        bringAppWindowToFront();
        QTRY_VERIFY(appWindowIsForeground());
        QVERIFY(!minimised(*host));
    }

    void restoringKeepsAMaximisedWindowMaximised()
    {
        auto host = showHostWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        host->showMaximized();
        QTRY_VERIFY(host->windowHandle()->windowStates() & Qt::WindowMaximized);
        host->setWindowState(host->windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(minimised(*host));

        bringAppWindowToFront();
        QTRY_VERIFY(!minimised(*host));
        QVERIFY(host->windowHandle()->windowStates() & Qt::WindowMaximized);
    }

    void hiddenWindowIsNotInFront()
    {
        auto host = showHostWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        host->hide();
        QVERIFY(!appWindowIsForeground());
    }

    void windowNamedByTheHostIsFound()
    {
        // A host that names its QWindow directly, and a window that was never created natively.
        QWindow window;
        window.setObjectName("HOST_RUNNER_WIN32_WINDOW");
        QCOMPARE(appWindowHandle(), std::uintptr_t{0});
        QVERIFY(!window.handle()); // looking it up must not create it
        window.resize(200, 100);
        window.show();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(appWindowHandle(), static_cast<std::uintptr_t>(window.winId()));
        QVERIFY(appWindowIsForeground());
    }
};

QTEST_MAIN(WindowGlueTest)
#include "window_glue_test.moc"
