#include "velmora_foundation/ui/date_picker_dialog.h"

#include "velmora_foundation/ui/dialog_frame.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QLocale>
#include <QStyle>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last, const QString& okText,
                                   const QString& cancelText, QWidget* parent)
    : QDialog{parent}
{
    setObjectName(QString::fromLatin1(key));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    m_calendar = makeCalendar(first, last, this);
    m_calendar->setObjectName(QString::fromLatin1(calendarKey));
    m_calendar->setSelectedDate(initial);
    layout->addWidget(m_calendar);

    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    layout->addLayout(DialogFrame::actions(this, cancelText, cancelKey, okText, okKey));
}

namespace {

// Wide enough that each weekday's short name reads whole over its column: Qt's own measure leaves
// a name as wide as the French "sam." a pixel short, and the view then cuts it to "sa…".
void fitWeekdayNames(QCalendarWidget* calendar)
{
    calendar->ensurePolished();
    const QFontMetrics metrics(calendar->headerTextFormat().font().resolve(calendar->font()));
    const QLocale locale = calendar->locale();
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        widest = std::max(widest, metrics.horizontalAdvance(locale.dayName(day, QLocale::ShortFormat)));
    // The margins the view leaves on each side of a cell's text, and a little room to spare.
    const int margins = 2 * (calendar->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, calendar) + 1);
    constexpr int kSpare = 4;
    calendar->setMinimumWidth(std::max(calendar->minimumSizeHint().width(), 7 * (widest + margins + kSpare)));
}

} // namespace

QCalendarWidget* DatePickerDialog::makeCalendar(QDate first, QDate last, QWidget* parent)
{
    auto* calendar = new QCalendarWidget(parent);
    calendar->setDateRange(first, last);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar marks Saturday and Sunday as the weekend whatever the language; in Algeria the
    // weekend is Friday and Saturday.
    const QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Sunday);
    const QTextCharFormat workday = calendar->weekdayTextFormat(Qt::Monday);
    calendar->setWeekdayTextFormat(Qt::Sunday, workday);
    calendar->setWeekdayTextFormat(Qt::Friday, weekend);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    fitWeekdayNames(calendar);
    return calendar;
}

QDate DatePickerDialog::date() const
{
    return m_calendar->selectedDate();
}

} // namespace velmora
