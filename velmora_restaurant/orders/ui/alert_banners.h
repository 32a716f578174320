#pragma once

#include "velmora_restaurant/orders/domain/alert_event.h"

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

class QVariantAnimation;

namespace velmora {

class OrdersController;

// One order event in a row on the soft yellow: the sentence (key "event-" + kind + "-" + order
// id), then its actions: "Yes" and "No" for a question of own delivery, "Details" and "Dismiss"
// for a missed order with a fine (Details only when the fines can be opened), "Dismiss" otherwise.
class EventBanner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(EventBanner)

public:
    EventBanner(const QString& language, const AlertEvent& event, std::function<void()> onDismiss,
                std::function<void(bool yes)> onAnswer, std::function<void()> onDetails, QWidget* parent = nullptr);

    // The name of a kind in the sentence's test key ("orderCancelled", ...).
    static QString kindName(AlertEventKind kind);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The banner of an event of `orders`: dismissing removes the event, answering sends the own-delivery
// answer (the event goes and the orders refresh whatever the outcome), Details opens the fines
// when `onDetails` is given.
EventBanner* orderEventBanner(const QString& language, OrdersController& orders, const AlertEvent& event,
                              std::function<void()> onDetails, QWidget* parent);

// The pulsing bar over the other tabs while new orders ring (key "urgent-order-bar"): the count
// and a tap to open the orders ("urgent-open"), and "Stop" ("urgent-stop").
class UrgentOrderBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UrgentOrderBar)

public:
    // One pass of the pulse, from the error colour to yellow or back.
    static constexpr int passMs = 600;

    // `pass` is the length of one pass of the pulse; tests shorten it.
    UrgentOrderBar(std::function<void()> onOpen, std::function<void()> onStop, QWidget* parent = nullptr,
                   int pass = passMs);

    // Pulses on the first count and whenever the count rises while no pulse runs.
    void set(const QString& language, int count);
    bool isPulsing() const;
    qreal pulse() const { return m_t; }

    // Whether the platform asks for fewer animations: then the bar never pulses.
    static bool reducedMotion();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startPulse();
    void applyColours();

    std::function<void()> m_onOpen;
    QWidget* m_open{nullptr};
    QLabel* m_icon{nullptr};
    QLabel* m_text{nullptr};
    QPushButton* m_stop{nullptr};
    QVariantAnimation* m_animation{nullptr};
    qreal m_t{0};
    int m_count{0};
    bool m_started{false};
};

// The "Stop" chip in the header of the new orders while something rings (tap area "stop-alert").
class NewOrderBanner : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(NewOrderBanner)

public:
    static constexpr int chipHeight = 36;

    NewOrderBanner(const QString& language, std::function<void()> onStop, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Whether the alert sound is on (key "sound-status"), with a test button when it is and an
// "Enable" button when it is not.
class SoundStatus : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SoundStatus)

public:
    SoundStatus(const QString& language, bool enabled, std::function<void()> onEnable, std::function<void()> onTest,
                QWidget* parent = nullptr);
};

} // namespace velmora
