#pragma once

#include <QDateTime>
#include <QLabel>
#include <QPointer>

namespace velmora {

class Clock;
class LocaleController;

// The time left to answer a new order ("Respond in: mm:ss", key "countdown-text-" + order id),
// redrawn every second; red from one minute left and once the time is up.
class Countdown : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(Countdown)

public:
    // `clock` (the server-corrected one) must outlive the view; `locale` (null: Arabic) must
    // outlive it or be destroyed first.
    Countdown(const LocaleController* locale, const QString& orderId, QDateTime deadline, const Clock& clock,
              QWidget* parent = nullptr);

    // The text and whether it shows in the error colour, for a time left in microseconds.
    static QString textFor(const QString& language, qint64 remainingMicros);
    static bool urgentFor(qint64 remainingMicros);

    void refresh();

private:
    QPointer<const LocaleController> m_locale;
    QDateTime m_deadline;
    const Clock& m_clock;
};

} // namespace velmora
