#pragma once

#include "velmora_foundation/core/platform/alert_tone.h"
#include "velmora_foundation/core/platform/new_order_tone.h"
#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"
#include "velmora_restaurant/orders/domain/alert_event.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/state/alert_scheduler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QTimer;

namespace velmora {

class AlertPlatform;
class AlertPrefs;
class Clock;
class OrdersController;

// Makes the staff notice orders: rings for every pending order until someone acknowledges it (the
// loud tone at the chosen interval while the order is young, then a reminder every minute, until its
// answer deadline), shows a desktop notification for freshly arrived orders, plays the order-event
// and connection-lost tones, honours the quiet hours and volume of the settings, and keeps the
// display awake while the home is open. A failed playback (refused, or a tone that never began: a dead or missing
// output) turns sound off until enable() succeeds. One per home; destroying it disposes it.
class AlertController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AlertController)

public:
    struct Timing
    {
        // The period of the ring timer while orders are pending.
        std::chrono::milliseconds ringEvery{std::chrono::seconds(1)};
    };

    // Title and body of a desktop notification.
    struct Notice
    {
        QString title;
        QString body;
    };

    // `platform` and `prefs` must outlive the controller. `localClock` gives the time of the quiet
    // hours while no orders controller is attached; it must outlive the controller too.
    AlertController(AlertPlatform& platform, AlertPrefs& prefs, const Clock& localClock, Timing timing,
                    QObject* parent = nullptr);
    AlertController(AlertPlatform& platform, AlertPrefs& prefs, QObject* parent = nullptr);
    ~AlertController() override;

    // Binds to the restaurant's orders controller: listens to its changes, new orders and order
    // events, reads the notification permission, keeps the display awake and synchronises. Once
    // only. `orders` may be destroyed first.
    void attach(OrdersController& orders);

    // The user's gesture that turns sound on again; runs without waiting (soundEnabled() tells the
    // outcome and changed() fires).
    void enable();
    // Plays the new-order tone, even during quiet hours.
    void testSound();
    // Plays `tone` as the new-order tone so the user can hear it before choosing it; a failure here
    // leaves sound enabled.
    void previewTone(NewOrderTone tone);
    // Plays the connection-lost tone (not during quiet hours).
    void connectionLost();
    // Tickets reached the kitchen display: the new-order tone plays once, at the chosen volume and
    // not during quiet hours, unless every one of their orders already rang here as a new order.
    void kitchenTicketsArrived(const QList<velmora::KitchenTicket>& tickets);
    // Acknowledges every pending order of the attached orders controller.
    void stop();
    // Stops everything for good: nothing plays and nothing notifies afterwards.
    void dispose();

    bool soundEnabled() const { return m_soundEnabled; }
    // "granted", "denied", "unsupported" or "default", as last read from the notifier.
    const QString& permission() const { return m_permission; }
    AlertPrefs& prefs() const { return m_prefs; }
    const AlertScheduler& scheduler() const { return m_scheduler; }
    // The ring timer runs: orders are pending and sound is enabled.
    bool isRinging() const;
    bool isDisposed() const { return m_disposed; }

    // The texts of the notification for freshly arrived orders: title from their count, body from
    // the orders. The home replaces them with localized ones.
    std::function<QString(int)> titleFor;
    std::function<QString(const QList<Order>&)> bodyFor;
    // The notification of an order event, or none for no notification.
    std::function<std::optional<Notice>(const AlertEvent&)> eventNotice;

signals:
    void changed();

private:
    void applyPrefs();
    void synchronise();
    void ring();
    void playTone(AlertTone tone, bool forced);
    QCoro::Task<> confirmHeard(AlertTone tone);
    void turnSoundOff(AlertTone tone, const QString& reason);
    void announceNewOrders(const QList<Order>& orders);
    void announceEvent(const AlertEvent& event);
    void keepAwake();
    QCoro::Task<> runEnable();
    QDateTime currentTime() const;

    AlertPlatform& m_platform;
    AlertPrefs& m_prefs;
    const Clock& m_localClock;
    Timing m_timing;
    AlertScheduler m_scheduler;
    bool m_soundEnabled{true};
    QString m_permission{QStringLiteral("default")};
    QPointer<OrdersController> m_orders;
    QTimer* m_ringTimer{nullptr};
    bool m_disposed{false};
};

} // namespace velmora
