// The time picker answers the keyboard: Return or Enter in the field keeps the time typed there,
// Escape leaves the time as it was. Hours come first, left to right, in every language.
#include "velmora_foundation/ui/time_picker_dialog.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTimeEdit>
#include <QtTest>

using namespace velmora;

class TimePickerDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void keysInTheField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void keysInTheField()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        TimePickerDialog dialog(QTime(9, 0), QStringLiteral("OK"), QStringLiteral("Cancel"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = dialog.findChild<QTimeEdit*>(TimePickerDialog::editKey);
        edit->setFocus();
        // 21 typed over the selected hours.
        edit->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(edit, QStringLiteral("21"));
        QTest::keyClick(edit, Qt::Key(key));
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
        if (result == QDialog::Accepted)
            QCOMPARE(dialog.time(), QTime(21, 0));
    }

    // In a right-to-left interface too the field shows 10:00 as 10:00 and typing starts on the hours.
    void hoursComeFirst_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("right to left") << int(Qt::RightToLeft);
        QTest::newRow("left to right") << int(Qt::LeftToRight);
    }
    void hoursComeFirst()
    {
        QFETCH(int, direction);
        QGuiApplication::setLayoutDirection(Qt::LayoutDirection(direction));
        TimePickerDialog dialog(QTime(10, 0), QStringLiteral("OK"), QStringLiteral("Cancel"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = dialog.findChild<QTimeEdit*>(TimePickerDialog::editKey);
        QCOMPARE(edit->findChild<QLineEdit*>()->text(), QStringLiteral("10:00"));
        edit->setTime(QTime(7, 0));
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("08"));
        QCOMPARE(edit->findChild<QLineEdit*>()->text(), QStringLiteral("08:00"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.time(), QTime(8, 0));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TimePickerDialogTest)
#include "time_picker_dialog_test.moc"
