// A button that takes another's place, or whose action changes where it stands, ignores presses,
// by mouse or keyboard, for half a second; one shown with its window takes them at once.
#include "velmora_foundation/ui/swap_guard.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace velmora;

namespace {

using Press = std::function<void(QPushButton*)>;

// Preview, and the button shown in its place once it is pressed.
struct SwapRow
{
    QWidget window;
    QPushButton* preview{new QPushButton(QStringLiteral("Preview"), &window)};
    QPushButton* import{new QPushButton(QStringLiteral("Import 3 rows"), &window)};

    SwapRow()
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(preview);
        column->addWidget(import);
        import->hide();
        // Enter presses it, as a dialog's buttons.
        import->setAutoDefault(true);
        SwapGuard::install(import);
        QObject::connect(preview, &QPushButton::clicked, &window, [this] {
            preview->hide();
            import->show();
        });
        window.show();
        window.activateWindow();
    }
};

} // namespace

Q_DECLARE_METATYPE(Press)

class SwapGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void theSecondPressGoesNowhere_data()
    {
        QTest::addColumn<Press>("press");
        QTest::newRow("click") << Press([](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); });
        QTest::newRow("double-click") << Press([](QPushButton* b) { QTest::mouseDClick(b, Qt::LeftButton); });
        QTest::newRow("space") << Press([](QPushButton* b) { QTest::keyClick(b, Qt::Key_Space); });
        QTest::newRow("enter") << Press([](QPushButton* b) { QTest::keyClick(b, Qt::Key_Return); });
    }
    void theSecondPressGoesNowhere()
    {
        QFETCH(Press, press);
        SwapRow row;
        QVERIFY(QTest::qWaitForWindowActive(&row.window));
        QSignalSpy imported(row.import, &QPushButton::clicked);
        // The first one shown with its window takes presses at once.
        QVERIFY(!SwapGuard::isPaused(row.preview));
        QTest::mouseClick(row.preview, Qt::LeftButton);
        QVERIFY(row.import->isVisible());
        QVERIFY(SwapGuard::isPaused(row.import));
        row.import->setFocus();
        press(row.import);
        QCOMPARE(imported.count(), 0);

        QTRY_VERIFY(!SwapGuard::isPaused(row.import));
        QTest::mouseClick(row.import, Qt::LeftButton);
        QCOMPARE(imported.count(), 1);
    }

    // A button shown with its window, or given again the action it had, takes presses at once; one
    // whose action changes where it stands pauses.
    void onlyAChangeOfPlaceOrActionPauses()
    {
        QWidget window;
        auto* toggle = new QPushButton(QStringLiteral("Resume orders"), &window);
        SwapGuard::install(toggle);
        SwapGuard::standFor(toggle, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!SwapGuard::isPaused(toggle));
        SwapGuard::standFor(toggle, 1);
        QVERIFY(!SwapGuard::isPaused(toggle));
        toggle->setText(QStringLiteral("Pause orders"));
        SwapGuard::standFor(toggle, 0);
        QVERIFY(SwapGuard::isPaused(toggle));
        QSignalSpy pressed(toggle, &QPushButton::clicked);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(pressed.count(), 0);
        QTRY_VERIFY(!SwapGuard::isPaused(toggle));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
    }
};

QTEST_MAIN(SwapGuardTest)
#include "swap_guard_test.moc"
