/*
 * Checks that taps on days build a date span in the range dialog, and that the calendar the date
 * pickers use is drawn as expected. One test feeds days straight to the dialog from a data table,
 * while another goes through the calendar's own signals and ends with the OK button, so both ways
 * in must give the same span rules. The remaining tests look at the calendar itself: the weekend's
 * colour, and the room each weekday name has in every language and brightness.
 */
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace velmora;

// QTest needs the optional span as a metatype to carry it in a data column and fetch it back; the
// macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(std::optional<velmora::DateRange>)

namespace {

// Both limits can be picked themselves: rows below tap each of them and expect it in the span.
const QDate kFirst(2026, 12, 15);
const QDate kLast(2028, 12, 15);

} // namespace

class DateRangeDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void tapsMakeTheSpan_data()
    {
        QTest::addColumn<QList<QDate>>("taps");
        QTest::addColumn<std::optional<DateRange>>("range");
        const QDate a(2027, 1, 10);
        const QDate b(2027, 1, 14);
        QTest::newRow("nothing tapped") << QList<QDate>{} << std::optional<DateRange>();
        QTest::newRow("one day") << QList<QDate>{a} << std::optional(DateRange{a, a});
        QTest::newRow("start then end") << QList<QDate>{a, b} << std::optional(DateRange{a, b});
        QTest::newRow("the same day twice") << QList<QDate>{a, a} << std::optional(DateRange{a, a});
        // The two days are not swapped into 10 to 14 January: the earlier tap drops the 14th and
        // becomes a one-day span of its own.
        QTest::newRow("an earlier end starts again") << QList<QDate>{b, a} << std::optional(DateRange{a, a});
        QTest::newRow("a third tap begins a new span")
            << QList<QDate>{a, b, kFirst} << std::optional(DateRange{kFirst, kFirst});
        // 14 December 2026 and 16 December 2028 lie one day past either limit, so only the tap
        // between them counts.
        QTest::newRow("days outside the limits are ignored")
            << QList<QDate>{kFirst.addDays(-1), a, kLast.addDays(1)} << std::optional(DateRange{a, a});
        QTest::newRow("the last day can end it") << QList<QDate>{a, kLast} << std::optional(DateRange{a, kLast});
    }
    void tapsMakeTheSpan()
    {
        QFETCH(QList<QDate>, taps);
        QFETCH(std::optional<DateRange>, range);
        DateRangeDialog dialog(kFirst, kLast, QStringLiteral("Add a closure"), QStringLiteral("OK"),
                               QStringLiteral("Cancel"));
        dialog.show();
        // Calling the dialog directly lets days outside the calendar's limits reach it too.
        for (const QDate& day : taps)
            dialog.tap(day);
        QCOMPARE(dialog.range(), range);
        // OK can be pressed exactly when there is a span, so an accepted dialog has one to give.
        QCOMPARE(dialog.findChild<QPushButton*>(DateRangeDialog::okKey)->isEnabled(), range.has_value());
        QCOMPARE(dialog.calendar()->minimumDate(), kFirst);
        QCOMPARE(dialog.calendar()->maximumDate(), kLast);
    }

    // The calendar's clicks pick the days; OK accepts.
    // The calendar marks the Algerian weekend, Friday and Saturday, whatever the language.
    void weekendIsFridayAndSaturday()
    {
        QWidget parent;
        QCalendarWidget* calendar = DatePickerDialog::makeCalendar(QDate(2026, 1, 1), QDate(2026, 12, 31), &parent);
        const auto ink = [calendar](Qt::DayOfWeek day) { return calendar->weekdayTextFormat(day).foreground(); };
        QCOMPARE(ink(Qt::Friday), ink(Qt::Saturday));
        QCOMPARE(ink(Qt::Sunday), ink(Qt::Monday));
        // Without this the two equalities above would also hold for a calendar that paints every
        // day alike.
        QVERIFY(ink(Qt::Friday) != ink(Qt::Thursday));
    }

    // Each weekday's name over its column reads whole at the size the picker opens at, in every
    // language: the French names ("sam.") are the widest.
    void weekdayNamesReadWhole_data() { test::addScreenRows(); }
    void weekdayNamesReadWhole()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The widths measured below depend on the font, so the fonts are loaded before the dialog
        // is built.
        VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        test::ThemedScreen themed(code, brightness);
        DatePickerDialog dialog(QDate(2026, 12, 14), QDate(2023, 1, 1), QDate(2026, 12, 31), QStringLiteral("OK"),
                                QStringLiteral("Cancel"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(
            test::saveScreen(&dialog, QStringLiteral("date_picker_") + QString::fromLatin1(QTest::currentDataTag())));
        const auto* days = dialog.calendar()->findChild<QTableView*>();
        const QAbstractItemModel* model = days->model();
        // The style keeps this margin on each side of a cell's text: with a focus margin of 2 it
        // is 3, and a name 30 wide needs a column of 36.
        const int margin = days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1;
        for (int column = 0; column < model->columnCount(); ++column) {
            // The calendar's inner table keeps the weekday names in its first row.
            const QModelIndex name = model->index(0, column);
            const QVariant font = name.data(Qt::FontRole);
            // A cell that names no font of its own is drawn in the table's.
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : days->font());
            const QString text = name.data().toString();
            QVERIFY2(metrics.horizontalAdvance(text) + 2 * margin <= days->columnWidth(column),
                     qPrintable(QStringLiteral("%1: %2 in %3")
                                    .arg(text)
                                    .arg(metrics.horizontalAdvance(text) + 2 * margin)
                                    .arg(days->columnWidth(column))));
        }
    }

    void calendarClicksPickTheDays()
    {
        DateRangeDialog dialog(kFirst, kLast, QStringLiteral("Add a closure"), QStringLiteral("OK"),
                               QStringLiteral("Cancel"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCalendarWidget* calendar = dialog.calendar();
        emit calendar->clicked(QDate(2027, 2, 3));
        emit calendar->clicked(QDate(2027, 2, 5));
        // Enter on the day already tapped (the activation of a double click) changes nothing.
        emit calendar->activated(QDate(2027, 2, 5));
        // Had the activation counted as a third tap, a new span would have begun and the range
        // would be 5 to 5 February.
        QCOMPARE(dialog.range(), std::optional(DateRange{QDate(2027, 2, 3), QDate(2027, 2, 5)}));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QTest::mouseClick(dialog.findChild<QPushButton*>(DateRangeDialog::okKey), Qt::LeftButton);
        QCOMPARE(accepted.count(), 1);
    }
};

QTEST_MAIN(DateRangeDialogTest)
#include "date_range_dialog_test.moc"
