#pragma once

#include <QDate>
#include <QDialog>

#include <qcoro/qcorotask.h>

#include <optional>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace velmora {

// A span of whole days, both ends included; one day when first equals last.
struct DateRange
{
    QDate first;
    QDate last;

    bool operator==(const DateRange&) const = default;
};

// Picks a span of days between two limits on the calendar of the date dialog: the first tap sets
// the start, the next one the end (a day before the start starts again from it), and a third tap
// begins a new span. Nothing is chosen at first; OK takes a start alone as one day.
class DateRangeDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DateRangeDialog)

public:
    static constexpr const char* key = "date-range";
    static constexpr const char* calendarKey = "date-range-calendar";
    static constexpr const char* helpKey = "date-range-help";
    static constexpr const char* okKey = "date-range-ok";
    static constexpr const char* cancelKey = "date-range-cancel";

    // `help` says above the calendar what the span is for; `okText` and `cancelText` label the
    // buttons in the screen's language.
    DateRangeDialog(QDate first, QDate last, const QString& help, const QString& okText, const QString& cancelText,
                    QWidget* parent = nullptr);

    // Opens the dialog over `parent`, with `initial` chosen when given, and gives the span chosen
    // with OK; none when it was cancelled or closed.
    static QCoro::Task<std::optional<DateRange>> ask(QWidget* parent, QDate first, QDate last, QString help,
                                                     QString okText, QString cancelText,
                                                     std::optional<DateRange> initial = std::nullopt);

    // None until a day is tapped.
    std::optional<DateRange> range() const;
    QCalendarWidget* calendar() const { return m_calendar; }
    // What a tap on `day` does (the calendar's own clicks come here).
    void tap(QDate day);

private:
    void mark();

    QCalendarWidget* m_calendar{nullptr};
    QPushButton* m_ok{nullptr};
    QDate m_start;
    QDate m_end;
    QDate m_lastTapped;
};

} // namespace velmora
