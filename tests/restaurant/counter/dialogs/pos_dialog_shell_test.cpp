#include "tests/restaurant/counter/dialogs/dialog_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/top_snack.h"
#include "velmora_restaurant/counter/ui/manager_pin_dialog.h"
#include "velmora_restaurant/counter/ui/modifier_dialog.h"
#include "velmora_restaurant/counter/ui/pay_dialog.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"
#include "velmora_restaurant/counter/ui/pos_kv.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

PosDialogShell* makeShell(DialogRig& rig, int width = 380, bool tapCloses = true, bool destructive = false)
{
    return new PosDialogShell(
        &rig.window, QStringLiteral("en"), QStringLiteral("Order discount"), QStringLiteral("Back"),
        QStringLiteral("Confirm"), QStringLiteral("t"),
        {.contentWidth = width, .confirmAccepts = true, .confirmKind = destructive ? "danger" : nullptr}, tapCloses);
}

// A click on the dimmed window, beside the box.
void tapOutside(PosDialogShell* shell)
{
    QTest::mouseClick(shell, Qt::LeftButton, {}, QPoint(8, 8));
}

} // namespace

class PosDialogShellTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Notice::resetTestHooks(); }

    // The box covers the middle of the window it opens over, as wide as its kind allows.
    void boxTakesItsWidthOverTheWindow_data()
    {
        QTest::addColumn<int>("maxWidth");
        QTest::newRow("payment") << int(PayDialog::kWidth);
        QTest::newRow("modifier") << int(ModifierDialog::kWidth);
        QTest::newRow("pin") << int(ManagerPinDialog::kWidth);
    }

    void boxTakesItsWidthOverTheWindow()
    {
        QFETCH(int, maxWidth);
        DialogRig rig;
        QVERIFY(rig.exposed);
        PosDialogShell* shell = makeShell(rig, maxWidth);
        shell->content()->addWidget(new QLabel(QStringLiteral("A line of content")));
        auto shown = start(runDialog(shell));
        QVERIFY(QTest::qWaitForWindowExposed(shell));
        QCOMPARE(shell->geometry(), rig.window.geometry());
        const QRect box = shell->box()->geometry();
        QCOMPARE(box.width(), maxWidth + 48);
        QVERIFY(qAbs(box.center().x() - shell->width() / 2) <= 1);
        QVERIFY(shell->findChild<QLabel*>("t-title")->isVisible());
        QVERIFY(shell->confirmButton()->height() >= PosDialogShell::kConfirmMinHeight);
        shell->reject();
        VM_AWAIT(shown);
        QCOMPARE(*shown->value, int(QDialog::Rejected));
    }

    // Content taller than the window scrolls inside the box, whose actions stay on screen.
    void tallContentScrolls()
    {
        DialogRig rig(QStringLiteral("en"), VmBrightness::light, {900, 420});
        QVERIFY(rig.exposed);
        PosDialogShell* shell = makeShell(rig);
        for (int i = 0; i < 40; ++i)
            shell->content()->addWidget(new QLabel(QStringLiteral("Line %1").arg(i)));
        auto shown = start(runDialog(shell));
        QVERIFY(QTest::qWaitForWindowExposed(shell));
        QTRY_VERIFY(shell->box()->height() <= 420);
        auto* scroll = shell->box()->findChild<QScrollArea*>();
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        const QRect confirm(shell->confirmButton()->mapTo(shell, QPoint()), shell->confirmButton()->size());
        QVERIFY(shell->rect().contains(confirm));
        shell->reject();
        VM_AWAIT(shown);
    }

    // A tap beside the box closes with no answer; one inside it does not; the payment dialog's kind
    // stays open.
    void tapOutside_data()
    {
        QTest::addColumn<bool>("tapCloses");
        QTest::newRow("counter dialog") << true;
        QTest::newRow("payment dialog") << false;
    }

    void tapOutside()
    {
        QFETCH(bool, tapCloses);
        DialogRig rig;
        QVERIFY(rig.exposed);
        PosDialogShell* shell = makeShell(rig, PayDialog::kWidth, tapCloses);
        auto shown = start(runDialog(shell));
        QVERIFY(QTest::qWaitForWindowExposed(shell));
        QTest::mouseClick(shell->box(), Qt::LeftButton, {}, QPoint(shell->box()->width() / 2, 4));
        QCoreApplication::processEvents();
        QVERIFY(!shown->done);
        ::tapOutside(shell);
        if (tapCloses) {
            VM_AWAIT(shown);
            QCOMPARE(*shown->value, int(QDialog::Rejected));
            return;
        }
        QCoreApplication::processEvents();
        QVERIFY(!shown->done);
        QTest::mouseClick(shell->confirmButton(), Qt::LeftButton);
        VM_AWAIT(shown);
        QCOMPARE(*shown->value, int(QDialog::Accepted));
    }

    // While a request runs, the confirming button takes no second click and the dialog cannot be
    // left; afterwards the button reads as before.
    void busyHoldsTheDialog()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        PosDialogShell* shell = makeShell(rig, 380, true, true);
        auto shown = start(runDialog(shell));
        QVERIFY(QTest::qWaitForWindowExposed(shell));
        shell->frame().setBusy(true);
        QVERIFY(!shell->confirmButton()->isEnabled());
        QVERIFY(shell->confirmButton()->text().isEmpty());
        QVERIFY(shell->findChild<QWidget*>("t-busy")->isVisible());
        QTest::mouseClick(shell->confirmButton(), Qt::LeftButton);
        QTest::mouseClick(shell->cancelButton(), Qt::LeftButton);
        QTest::keyClick(shell->confirmButton(), Qt::Key_Escape);
        ::tapOutside(shell);
        QCoreApplication::processEvents();
        QVERIFY(!shown->done);
        QVERIFY(shell->isVisible());

        shell->frame().setBusy(false);
        QCOMPARE(shell->confirmButton()->text(), QStringLiteral("Confirm"));
        QVERIFY(!shell->findChild<QWidget*>("t-busy")->isVisible());
        QTest::keyClick(shell->confirmButton(), Qt::Key_Escape);
        VM_AWAIT(shown);
        QCOMPARE(*shown->value, int(QDialog::Rejected));
    }

    // The counter's bar sits near the top of a window of usual height, at the bottom of a low one,
    // and a new one replaces the one shown.
    void snackPlacement_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bottomMargin");
        QTest::newRow("800 high") << 800 << 690;
        QTest::newRow("150 high") << 150 << 16;
    }

    void snackPlacement()
    {
        QFETCH(int, height);
        QFETCH(int, bottomMargin);
        DialogRig rig(QStringLiteral("en"), VmBrightness::light, {600, height});
        QVERIFY(rig.exposed);
        showTopSnack(&rig.window, QStringLiteral("First"));
        showTopSnack(&rig.window, QStringLiteral("Sent"));
        const QList<QWidget*> bars = rig.window.findChildren<QWidget*>("pos-snack");
        QCOMPARE(bars.size(), 1);
        QWidget* bar = bars.first();
        QCOMPARE(bar->findChild<QLabel*>()->text(), QStringLiteral("Sent"));
        QCOMPARE(Notice::lastText(), QStringLiteral("Sent"));
        QCOMPARE(height - (bar->y() + bar->height()), bottomMargin);
        QCOMPARE(bar->x(), 16);
        QCOMPARE(bar->width(), 600 - 32);
    }

    // A notice the window showed as a dialog opened over it goes from the dimmed picture behind the
    // dialog when it goes from the window: the picture follows the window, and a notice long gone
    // is never left painted there.
    void theBackdropLosesANoticeGoneFromTheWindow_data() { addScreenRows(); }
    void theBackdropLosesANoticeGoneFromTheWindow()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        DialogRig rig(code, brightness);
        QVERIFY(rig.exposed);
        showTopSnack(&rig.window, QStringLiteral("Sent — order #105"));
        QWidget* bar = rig.window.findChild<QWidget*>("pos-snack");
        auto* shell =
            new PosDialogShell(&rig.window, code, QStringLiteral("Payment"), QStringLiteral("Back"),
                               QStringLiteral("Pay"), QStringLiteral("t"), {.contentWidth = PayDialog::kWidth}, false);
        auto shown = start(runDialog(shell));
        QVERIFY(QTest::qWaitForWindowExposed(shell));
        // Inside the bar and beside the box; below it, the bare window.
        const QPoint onBar(bar->x() + 8, bar->y() + bar->height() / 2);
        const QPoint bare(onBar.x(), shell->height() - 8);
        QVERIFY(!shell->box()->geometry().contains(onBar));
        const auto backdropAt = [shell](QPoint point) { return shell->grab().toImage().pixelColor(point); };
        QVERIFY(backdropAt(onBar) != backdropAt(bare));
        // Its time is up.
        delete bar;
        QTRY_COMPARE(backdropAt(onBar), backdropAt(bare));
        shell->reject();
        VM_AWAIT(shown);
    }

    // The value of a row is heavier when bold and in the colour asked for.
    void kvRow()
    {
        DialogRig rig;
        QWidget* plainRow = posKvRow(QStringLiteral("en"), QStringLiteral("Cash"), QStringLiteral("1 000 DA"), false,
                                     std::nullopt, QStringLiteral("kv-cash"));
        QWidget* boldRow = posKvRow(QStringLiteral("en"), QStringLiteral("Difference"), QStringLiteral("-50 DA"), true,
                                    QColor(Qt::red), QStringLiteral("kv-diff"));
        const auto* cash = plainRow->findChild<QLabel*>("kv-cash");
        const auto* diff = boldRow->findChild<QLabel*>("kv-diff");
        QCOMPARE(plainRow->findChild<QLabel*>("kv-cash-label")->text(), QStringLiteral("Cash"));
        QCOMPARE(cash->font().weight(), 600);
        QCOMPARE(diff->font().weight(), 800);
        QCOMPARE(diff->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(cash->palette().color(QPalette::WindowText), vm(cash).text);
        delete plainRow;
        delete boldRow;
    }
};

QTEST_MAIN(PosDialogShellTest)
#include "pos_dialog_shell_test.moc"
