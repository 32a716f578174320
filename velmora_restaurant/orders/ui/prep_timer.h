#pragma once

#include "velmora_restaurant/orders/domain/order.h"

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace velmora {

class Clock;

// The time left until an accepted order should be ready, or how late it is, ticking once a second
// on its own while shown. Shows nothing for an order without an estimated ready time.
class PrepTimer : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PrepTimer)

public:
    static constexpr int tickMs = 1000;

    // `clock` (the server-corrected one) must outlive the timer.
    explicit PrepTimer(const Clock& clock, QWidget* parent = nullptr);

    // The order last handed in is read at every tick, so a new ready time shows at once.
    void setOrder(const Order& order, const QString& language);
    // The main text as shown ("12:05", "−00:01", "2 h late").
    QString text() const;
    bool isLate() const { return m_late; }
    bool isTicking() const;
    // Draws again from the clock (each tick).
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const Clock& m_clock;
    std::optional<QDateTime> m_readyAt;
    QString m_language;
    bool m_late{false};
    QLabel* m_icon{nullptr};
    QLabel* m_text{nullptr};
    QTimer* m_ticker{nullptr};
};

} // namespace velmora
