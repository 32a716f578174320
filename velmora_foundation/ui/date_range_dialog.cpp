/*
 * A span is built in tap(), which calendar clicks, the Enter key and the initial span of ask() all
 * go through. It changes the start and end, range() reads them and mark() paints them on the
 * calendar; an invalid end means that only the start is chosen. ask() owns the dialog's life: it
 * creates it, awaits its closing, copies the span and deletes it.
 */
#include "velmora_foundation/ui/date_range_dialog.h"

#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace velmora {

QCoro::Task<std::optional<DateRange>> DateRangeDialog::ask(QWidget* parent, QDate first, QDate last, QString help,
                                                           QString okText, QString cancelText,
                                                           std::optional<DateRange> initial)
{
    auto* dialog = new DateRangeDialog(first, last, help, okText, cancelText, parent);
    if (initial) {
        // Replays the span as two taps on a fresh dialog. For a single day the second tap is not
        // before the start, so it sets the end to the same day.
        dialog->tap(initial->first);
        dialog->tap(initial->last);
        // tap() leaves the calendar's own selection alone, and the constructor put that on the
        // first allowed day.
        dialog->calendar()->setSelectedDate(initial->last);
    }
    // The dialog can be destroyed during the wait, for instance with its parent; the pointer is
    // then null and the answer is none.
    QPointer<DateRangeDialog> picker(dialog);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    if (!picker)
        co_return std::nullopt;
    const std::optional<DateRange> range = picker->range();
    picker->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return range;
}

DateRangeDialog::DateRangeDialog(QDate first, QDate last, const QString& help, const QString& okText,
                                 const QString& cancelText, QWidget* parent)
    : QDialog{parent}
{
    setObjectName(QString::fromLatin1(key));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* helpLabel = new QLabel(help, this);
    helpLabel->setObjectName(QString::fromLatin1(helpKey));
    helpLabel->setWordWrap(true);
    QFont bold = helpLabel->font();
    bold.setBold(true);
    helpLabel->setFont(bold);
    layout->addWidget(helpLabel);

    m_calendar = DatePickerDialog::makeCalendar(first, last, this);
    m_calendar->setObjectName(QString::fromLatin1(calendarKey));
    m_calendar->setSelectedDate(first);
    layout->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateRangeDialog::tap);
    // Enter on a day picks it; the activation that follows a double click on the tapped day does not
    // pick it twice.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate day) {
        if (day != m_lastTapped)
            tap(day);
    });

    QHBoxLayout* actions = DialogFrame::actions(this, cancelText, cancelKey, okText, okKey);
    layout->addLayout(actions);
    m_ok = findChild<QPushButton*>(QString::fromLatin1(okKey));
    // Disabled until tap() accepts a day, so OK cannot be pressed with no span.
    if (m_ok)
        m_ok->setEnabled(false);
}

std::optional<DateRange> DateRangeDialog::range() const
{
    if (!m_start.isValid())
        return std::nullopt;
    return DateRange{m_start, m_end.isValid() ? m_end : m_start};
}

void DateRangeDialog::tap(QDate day)
{
    // Also guards direct callers such as ask(): a day outside the limits changes nothing.
    if (!day.isValid() || day < m_calendar->minimumDate() || day > m_calendar->maximumDate())
        return;
    m_lastTapped = day;
    // Taps on the 10th and 14th give 10 to 14. A tap on the 12th then starts anew, as the end was
    // set, and one on the 8th, before that start, moves the start to the 8th.
    if (!m_start.isValid() || m_end.isValid() || day < m_start) {
        m_start = day;
        m_end = QDate();
    } else {
        m_end = day;
    }
    if (m_ok)
        m_ok->setEnabled(true);
    mark();
}

void DateRangeDialog::mark()
{
    // A null date clears the format of every day; without this the days of the previous span would
    // stay highlighted.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    const std::optional<DateRange> span = range();
    if (!span)
        return;
    QTextCharFormat inside;
    inside.setBackground(palette().color(QPalette::Highlight));
    inside.setForeground(palette().color(QPalette::HighlightedText));
    for (QDate day = span->first; day <= span->last; day = day.addDays(1))
        m_calendar->setDateTextFormat(day, inside);
}

} // namespace velmora
