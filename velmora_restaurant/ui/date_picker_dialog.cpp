/*
 * Lets the user pick one day from a calendar in a modal dialog. OK or activating a day accepts,
 * Cancel rejects, and the caller then reads date().
 */
#include "velmora_restaurant/ui/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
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
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QString::fromLatin1(calendarKey));
    m_calendar->setDateRange(first, last);
    // QCalendarWidget keeps the selection inside the range set above: an `initial` later than
    // `last` becomes `last`.
    m_calendar->setSelectedDate(initial);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(m_calendar);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* cancel = new QPushButton(cancelText, this);
    cancel->setObjectName(QString::fromLatin1(cancelKey));
    cancel->setProperty("vmKind", QStringLiteral("text"));
    auto* ok = new QPushButton(okText, this);
    ok->setObjectName(QString::fromLatin1(okKey));
    ok->setProperty("vmKind", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // `activated` comes from Enter or a double click, which saves the way to OK.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    actions->addWidget(cancel);
    actions->addWidget(ok);
    layout->addLayout(actions);
}

// Follows the calendar's selection whatever the result, so after a cancel it may hold a day the
// user did not confirm. Check for acceptance first.
QDate DatePickerDialog::date() const
{
    return m_calendar->selectedDate();
}

} // namespace velmora
