// A reader's burst on a form that takes scans: told from a person's typing by the pace of its keys,
// handed to the form's scan action, and taken back from whatever field it fell into; Enter in a
// field of a framed dialog presses no button.
#include "tests/support/timed_keys.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/scan_burst.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A framed form with a quantity, a barcode field, a drop-down and Save, watched for bursts.
struct Form
{
    QDialog dialog;
    DialogFrame frame;
    QLineEdit* qty{nullptr};
    QLineEdit* barcode{nullptr};
    QComboBox* unit{nullptr};
    QStringList scans;
    int saves{0};

    Form()
    {
        frame =
            DialogFrame::build(&dialog, QStringLiteral("en"), QStringLiteral("New purchase"), QStringLiteral("Cancel"),
                               QStringLiteral("Save"), QStringLiteral("form"), {.confirmAccepts = false});
        qty = new QLineEdit(&dialog);
        frame.content->addWidget(qty);
        barcode = new QLineEdit(&dialog);
        ScanBurst::markScanField(barcode);
        frame.content->addWidget(barcode);
        unit = new QComboBox(&dialog);
        unit->addItems({"kg", "6 packs", "1 bag"});
        frame.content->addWidget(unit);
        QObject::connect(frame.confirm, &QPushButton::clicked, [this] { ++saves; });
        ScanBurst::watch(&dialog, [this](const QString& code) { scans << code; });
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    void focus(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(widget->hasFocus());
    }
};

} // namespace

class ScanBurstTest : public QObject
{
    Q_OBJECT

private slots:
    // After a person typed 3 into the quantity, keys come at a pace and end with Enter (or not).
    void aBurstIsAScanAndLeavesTheFieldAsItWas_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("enterGapMs");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("scans");
        const int reader = int(TimedKeys::readerGapMs);
        const int edge = int(ScanBurst::maxGapMs);
        QTest::newRow("a reader's EAN-13")
            << "6134001504619" << reader << reader << "3" << QStringList{"6134001504619"};
        QTest::newRow("letters and signs") << "AB-12/x" << reader << reader << "3" << QStringList{"AB-12/x"};
        QTest::newRow("an Arabic keyboard's digits")
            << QString::fromUtf8("٦١٣٤٠٠") << reader << reader << "3" << QStringList{"613400"};
        QTest::newRow("keys at the longest gap") << "61340015" << edge << edge << "3" << QStringList{"61340015"};
        QTest::newRow("keys just slower") << "6134" << edge + 1 << reader << "36134" << QStringList{};
        QTest::newRow("an Enter sent apart") << "6134" << reader << 600 << "3" << QStringList{"6134"};
        QTest::newRow("a person's Enter a while after")
            << "6134" << reader << int(ScanBurst::enterWithinMs) + 1 << "36134" << QStringList{};
        QTest::newRow("too short") << "613" << reader << reader << "3613" << QStringList{};
        QTest::newRow("a person's digits")
            << "2500" << int(TimedKeys::personGapMs) << int(TimedKeys::personGapMs) << "32500" << QStringList{};
    }
    void aBurstIsAScanAndLeavesTheFieldAsItWas()
    {
        QFETCH(QString, code);
        QFETCH(int, gapMs);
        QFETCH(int, enterGapMs);
        QFETCH(QString, field);
        QFETCH(QStringList, scans);
        Form form;
        form.focus(form.qty);
        TimedKeys keys(&form.dialog);
        keys.type(QStringLiteral("3"));
        QSignalSpy edits(form.qty, &QLineEdit::textEdited);
        keys.pause();
        keys.type(code, ulong(gapMs));
        keys.press(Qt::Key_Return, QString(), ulong(enterGapMs));

        QCOMPARE(form.qty->text(), field);
        QCOMPARE(form.scans, scans);
        QCOMPARE(form.saves, 0);
        QVERIFY(form.dialog.isVisible());
        // What follows the field's edits has the field's text back too.
        QCOMPARE(edits.last().first().toString(), field);
        QVERIFY(form.qty->hasFocus());
    }

    // Wherever the focus is: in a closed drop-down (whose keys pick entries), on a button, in the
    // barcode field, where the code is typed as a person's and left to the field's own Enter.
    void aBurstWhereverTheFocusIs()
    {
        Form form;
        TimedKeys keys(&form.dialog);
        form.focus(form.unit);
        QSignalSpy picked(form.unit, &QComboBox::activated);
        keys.scan(QStringLiteral("6134001504619"));
        QCOMPARE(form.unit->currentIndex(), 0);
        QVERIFY(picked.isEmpty() || picked.last().first().toInt() == 0);

        form.focus(form.frame.confirm);
        keys.scan(QStringLiteral("6134001662999"));
        QCOMPARE(form.scans, QStringList({"6134001504619", "6134001662999"}));
        QCOMPARE(form.saves, 0);

        form.focus(form.barcode);
        keys.scan(QStringLiteral("5449000000996"));
        QCOMPARE(form.barcode->text(), QStringLiteral("5449000000996"));
        QCOMPARE(form.scans.size(), 2);
        QCOMPARE(form.saves, 0);
    }

    // A person's Enter in a field of a framed dialog presses no button, Save included; Save is pressed.
    void enterInAFieldPressesNoButton()
    {
        Form form;
        QSignalSpy cancelled(&form.dialog, &QDialog::rejected);
        form.focus(form.qty);
        QTest::keyClicks(form.qty, QStringLiteral("3"));
        QTest::keyClick(form.qty, Qt::Key_Return);
        QTest::keyClick(form.qty, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(form.saves, 0);
        QVERIFY(form.dialog.isVisible());
        QVERIFY(cancelled.isEmpty());

        QTest::mouseClick(form.frame.confirm, Qt::LeftButton);
        QCOMPARE(form.saves, 1);
    }

    // Keys the program sends itself carry no time: they are never a burst.
    void keysWithoutATimeAreNeverABurst()
    {
        Form form;
        form.focus(form.qty);
        QTest::keyClicks(form.qty, QStringLiteral("6134001504619"));
        QTest::keyClick(form.qty, Qt::Key_Return);
        QCOMPARE(form.qty->text(), QStringLiteral("6134001504619"));
        QVERIFY(form.scans.isEmpty());
    }
};

QTEST_MAIN(ScanBurstTest)
#include "scan_burst_test.moc"
