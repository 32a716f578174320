#include "velmora_foundation/ui/date_picker_dialog.h"

#include "velmora_foundation/ui/dialog_frame.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QVBoxLayout>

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
    return calendar;
}

QDate DatePickerDialog::date() const
{
    return m_calendar->selectedDate();
}

} // namespace velmora
