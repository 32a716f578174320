#include "tests/support/screens.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/wrapping_check_box.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

using namespace velmora;

namespace {

DialogFrame buildInto(QDialog& dialog, const DialogFrameOptions& options)
{
    return DialogFrame::build(&dialog, QStringLiteral("en"), QStringLiteral("Order discount"), QStringLiteral("Back"),
                              QStringLiteral("Confirm"), QStringLiteral("t"), options);
}

} // namespace

class DialogFrameTest : public QObject
{
    Q_OBJECT

private slots:
    // Each dialog passes its own width: the column keeps it, or narrows down to the narrowest it
    // allows in a narrow window and never grows past it; the frame adds its margins.
    void widthPassedIn_data()
    {
        QTest::addColumn<int>("contentWidth");
        QTest::addColumn<int>("narrowest");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("fixed") << 400 << -1 << 448 << int(QWIDGETSIZE_MAX);
        QTest::newRow("narrowing") << 520 << 280 << 328 << 568;
    }

    void widthPassedIn()
    {
        QFETCH(int, contentWidth);
        QFETCH(int, narrowest);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QDialog dialog;
        DialogFrameOptions options{.contentWidth = contentWidth};
        if (narrowest > 0)
            options.narrowestContentWidth = narrowest;
        buildInto(dialog, options);
        QCOMPARE(dialog.minimumWidth(), minimum);
        QCOMPARE(dialog.maximumWidth(), maximum);
        dialog.show();
        QVERIFY(dialog.width() >= minimum && dialog.width() <= maximum);
    }

    // The column does not scroll sideways: a line that cannot wrap widens the dialog rather than
    // being cut at the column's edge.
    void aLineThatCannotWrapWidensTheDialog()
    {
        QDialog dialog;
        const DialogFrame frame = buildInto(dialog, {.contentWidth = 300});
        auto* box = new QCheckBox(QStringLiteral("Stop items automatically when an essential material runs out"));
        frame.content->addWidget(box);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::settleLayouts(&dialog);
        QCOMPARE(test::cutTexts(&dialog), QStringList());
        QVERIFY(dialog.width() > 300 + 48);
    }

    // A wrapping check box keeps the column's width: its words wrap, and a click on them toggles
    // the box while it is enabled.
    void aWrappingCheckBoxKeepsTheColumn()
    {
        QDialog dialog;
        const DialogFrame frame = buildInto(dialog, {.contentWidth = 300});
        auto* row = new WrappingCheckBox(QStringLiteral("Stop items automatically when an essential material runs out"),
                                         QStringLiteral("t-auto"));
        frame.content->addWidget(row);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::settleLayouts(&dialog);
        QCOMPARE(test::cutTexts(&dialog), QStringList());
        QCOMPARE(dialog.width(), 300 + 48);
        QVERIFY(row->label()->height() >= 2 * row->label()->fontMetrics().lineSpacing());
        QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("t-auto")), row->box());

        const QPoint words = row->label()->geometry().center();
        QTest::mouseClick(row, Qt::LeftButton, {}, words);
        QVERIFY(row->box()->isChecked());
        QTest::mouseClick(row, Qt::LeftButton, {}, words);
        QVERIFY(!row->box()->isChecked());
        row->setEnabled(false);
        QTest::mouseClick(row, Qt::LeftButton, {}, words);
        QVERIFY(!row->box()->isChecked());
    }

    // A dialog used with a finger asks for a taller confirming button.
    // Content taller than the screen, a title of several lines and a line shown under the content:
    // the content scrolls in the room the rest leaves, and the dialog never asks for more than the
    // screen has.
    void aFootAndALongTitleStillFitTheScreen()
    {
        QDialog dialog;
        const DialogFrame frame = DialogFrame::build(
            &dialog, QStringLiteral("en"),
            QStringLiteral("Recipe: the house couscous with seven vegetables, lamb shoulder, chickpeas, raisins "
                           "and caramelised onions, served on Fridays for the whole family"),
            QStringLiteral("Cancel"), QStringLiteral("Save"), QStringLiteral("t"));
        auto* tall = new QWidget;
        tall->setMinimumHeight(3000);
        frame.content->addWidget(tall);
        auto* foot = new QLabel(QStringLiteral("A line uses a hidden material: choose another material or delete the "
                                               "line, then save the recipe again."));
        foot->setWordWrap(true);
        frame.addFoot(foot);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int room = dialog.screen()->availableGeometry().height();
        QVERIFY(foot->isVisible());
        QTRY_VERIFY(dialog.minimumSizeHint().height() <= room);
        foot->hide();
        QTRY_VERIFY(dialog.minimumSizeHint().height() <= room);
    }

    // Once shown, the dialog keeps its height and place: a reason shown under the content, and
    // lines added to the content, scroll in the room it has, and the actions stay under the
    // finger that pressed them. The same in a dialog opened at the screen's height.
    void theActionsStayOnceShown_data()
    {
        QTest::addColumn<int>("fields");
        QTest::newRow("short") << 3;
        QTest::newRow("as tall as the screen") << 40;
    }
    void theActionsStayOnceShown()
    {
        QFETCH(int, fields);
        QDialog dialog;
        const DialogFrame frame = buildInto(dialog, {});
        for (int i = 0; i < fields; ++i)
            frame.content->addWidget(new QLineEdit);
        auto* reason = new QLabel(QStringLiteral("The amount paid is more than the invoice's total: check the amount "
                                                 "paid, then save again."));
        reason->setWordWrap(true);
        reason->hide();
        frame.addFoot(reason);
        auto* part = new QLabel(QStringLiteral("A part shown later"));
        part->setMinimumHeight(120);
        part->hide();
        frame.content->addWidget(part);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::settleLayouts(&dialog);
        const QPoint confirmAt = frame.confirm->mapToGlobal(QPoint());
        const QPoint cancelAt = frame.cancel->mapToGlobal(QPoint());
        const QRect room = dialog.screen()->availableGeometry();

        reason->show();
        part->show();
        test::settleLayouts(&dialog);
        QCOMPARE(frame.confirm->mapToGlobal(QPoint()), confirmAt);
        QCOMPARE(frame.cancel->mapToGlobal(QPoint()), cancelAt);
        QVERIFY(reason->isVisible() && reason->height() >= reason->heightForWidth(reason->width()));
        QVERIFY(dialog.frameGeometry().bottom() <= room.bottom());
        // The content scrolls to what it holds.
        auto* area = dialog.findChild<QScrollArea*>();
        area->ensureWidgetVisible(part);
        QVERIFY(part->visibleRegion().boundingRect().height() >= std::min(part->height(), area->viewport()->height()));

        reason->hide();
        test::settleLayouts(&dialog);
        QCOMPARE(frame.confirm->mapToGlobal(QPoint()), confirmAt);
    }

    void confirmMinHeight()
    {
        QDialog dialog;
        const DialogFrame frame = buildInto(dialog, {.contentWidth = 380, .confirmMinHeight = 44});
        dialog.show();
        QVERIFY(frame.confirm->height() >= 44);
    }

    // A confirming button sized for a finger keeps its width after a request made it busy.
    void confirmLeastWidthOutlastsBusy()
    {
        QDialog dialog;
        const DialogFrame frame = buildInto(dialog, {.contentWidth = 380, .confirmMinWidth = 140});
        dialog.show();
        QCOMPARE(frame.confirm->minimumWidth(), 140);
        frame.setBusy(true);
        frame.setBusy(false);
        QCOMPARE(frame.confirm->minimumWidth(), 140);
    }

    // A further action goes before Back and Confirm, and presses nothing else.
    void leadingActionComesFirst()
    {
        QDialog dialog;
        const DialogFrame frame = buildInto(dialog, {});
        QPushButton* remove = frame.addLeadingAction(QStringLiteral("t-remove"), QStringLiteral("Remove discount"));
        dialog.show();
        QVERIFY(remove->isVisible());
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("t-remove")), remove);
        const auto x = [&dialog](QWidget* w) { return w->mapTo(&dialog, QPoint()).x(); };
        QVERIFY(x(remove) < x(frame.cancel));
        QVERIFY(x(frame.cancel) < x(frame.confirm));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        remove->click();
        QCOMPARE(accepted.count(), 0);
    }

    // While busy the buttons take no click and the confirming one shows a ring for its text; a
    // label set meanwhile is the one it shows after.
    void busyConfirm()
    {
        QDialog dialog;
        const DialogFrame frame = buildInto(dialog, {});
        dialog.show();
        QVERIFY(!frame.isBusy());
        frame.setBusy(true);
        QVERIFY(frame.isBusy());
        QVERIFY(!frame.confirm->isEnabled());
        QVERIFY(!frame.cancel->isEnabled());
        QVERIFY(frame.confirm->text().isEmpty());
        auto* ring = dialog.findChild<QWidget*>(QStringLiteral("t-busy"));
        QVERIFY(ring && ring->isVisible());
        frame.setConfirmLabel(QStringLiteral("Pay 1 200 DA"));
        QVERIFY(frame.confirm->text().isEmpty());

        frame.setBusy(false);
        QVERIFY(frame.confirm->isEnabled());
        QVERIFY(frame.cancel->isEnabled());
        QCOMPARE(frame.confirm->text(), QStringLiteral("Pay 1 200 DA"));
        QVERIFY(!ring->isVisible());
        frame.setConfirmLabel(QStringLiteral("Pay 900 DA"));
        QCOMPARE(frame.confirm->text(), QStringLiteral("Pay 900 DA"));
    }
};

QTEST_MAIN(DialogFrameTest)
#include "dialog_frame_test.moc"
