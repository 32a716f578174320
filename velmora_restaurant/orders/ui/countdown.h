#pragma once

#include "velmora_foundation/ui/ticking_label.h"

#include <QDateTime>
#include <QPointer>

namespace velmora {

class LocaleController;
class SecondTicker;
struct VmColors;

// The time left to answer a new order ("Respond in: mm:ss", key "countdown-text-" + order id),
// redrawn on every tick of the screen's ticker while shown; red from one minute left and once the
// time is up. Its font and colour change only with the language and the urgency.
class Countdown : public TickingLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(Countdown)

public:
    // `ticker` (on the server-corrected clock) must outlive the view; `locale` (null: Arabic) must
    // outlive it or be destroyed first.
    Countdown(const LocaleController* locale, const QString& orderId, QDateTime deadline, SecondTicker& ticker,
              QWidget* parent = nullptr);

    // The text and whether it shows in the error colour, for a time left in microseconds.
    static QString textFor(const QString& language, qint64 remainingMicros);
    static bool urgentFor(qint64 remainingMicros);

    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Styled
    {
        QString language;
        const VmColors* colors{nullptr};
        bool urgent{false};
        bool operator==(const Styled&) const = default;
    };

    QPointer<const LocaleController> m_locale;
    QDateTime m_deadline;
    SecondTicker& m_ticker;
    Styled m_styled;
};

} // namespace velmora
