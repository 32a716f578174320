// The time picker answers the keyboard: Return or Enter in the field keeps the time typed there,
// Escape leaves the time as it was.
#include "velmora_foundation/ui/time_picker_dialog.h"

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
};

QTEST_MAIN(TimePickerDialogTest)
#include "time_picker_dialog_test.moc"
