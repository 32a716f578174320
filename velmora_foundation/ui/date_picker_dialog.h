#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace velmora {

// Picks a day between two limits.
class DatePickerDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DatePickerDialog)

public:
    static constexpr const char* key = "date-picker";
    static constexpr const char* calendarKey = "date-picker-calendar";
    static constexpr const char* okKey = "date-picker-ok";
    static constexpr const char* cancelKey = "date-picker-cancel";

    // `okText` and `cancelText` label the two buttons in the screen's language.
    DatePickerDialog(QDate initial, QDate first, QDate last, const QString& okText, const QString& cancelText,
                     QWidget* parent = nullptr);

    QDate date() const;
    QCalendarWidget* calendar() const { return m_calendar; }

    // The calendar of the program's date dialogs: days between `first` and `last`, no week numbers.
    static QCalendarWidget* makeCalendar(QDate first, QDate last, QWidget* parent);

private:
    QCalendarWidget* m_calendar{nullptr};
};

} // namespace velmora
