#pragma once

#include "velmora_restaurant/orders/domain/order.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace velmora {

class SecondTicker;
class TickingLabel;

// The time left until an accepted order should be ready, or how late it is, drawn again on every
// tick of the screen's ticker while shown. Shows nothing for an order without an estimated ready
// time. Its font and colour change only with the language, the theme and the urgency.
class PrepTimer : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PrepTimer)

public:
    // `ticker` (on the server-corrected clock) must outlive the timer.
    explicit PrepTimer(SecondTicker& ticker, QWidget* parent = nullptr);

    // The order last handed in is read at every tick, so a new ready time shows at once.
    void setOrder(const Order& order, const QString& language);
    // The main text as shown ("12:05", "−00:01", "2 h late").
    QString text() const;
    bool isLate() const { return m_late; }
    // The width of the timer at its widest (late, with its warning sign, at the longest count):
    // what the card keeps free for it, so an order running late does not move it.
    int widestWidth() const;
    bool isTicking() const;
    // Draws again from the clock (each tick).
    void refresh();
    // The plain colour behind the timer, which its ticking text then paints itself (see TickingLabel).
    void setBackdrop(std::optional<QColor> color);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SecondTicker& m_ticker;
    std::optional<QDateTime> m_readyAt;
    QString m_language;
    bool m_late{false};
    bool m_ticking{false};
    // What the font and colour were last set for: language, theme and urgency.
    QString m_styledFor;
    QLabel* m_icon{nullptr};
    TickingLabel* m_text{nullptr};
};

} // namespace velmora
