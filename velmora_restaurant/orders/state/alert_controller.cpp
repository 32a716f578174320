/*
 * Turns the state of the orders into sounds and desktop notifications. Changes to the orders lead
 * to synchronise(), which starts or ends the ring timer; each tick asks the scheduler whether a
 * tone is due, and playTone() applies the sound switch and the quiet hours. A tone that fails, at
 * once or when confirmHeard() reports back, switches sound off, and only a successful enable()
 * restores it. Platform failures are caught here so that alerts cannot break the order flow, and
 * dispose() is final.
 */
#include "velmora_restaurant/orders/state/alert_controller.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/orders/data/alert_memory.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QDebug>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace velmora {

AlertController::AlertController(AlertPlatform& platform, AlertPrefs& prefs, const Clock& localClock, Timing timing,
                                 QObject* parent)
    : QObject(parent), m_platform(platform), m_prefs(prefs), m_localClock(localClock), m_timing(timing)
{
    // These defaults keep the callbacks callable before the home replaces them, since calling an
    // empty std::function throws. Orders 12 and 13 give the body "#12 #13".
    titleFor = [](int) { return QStringLiteral("New order"); };
    bodyFor = [](const QList<Order>& orders) {
        QStringList parts;
        for (const Order& order : orders)
            parts.append(QLatin1Char('#') + order.number);
        return parts.join(QLatin1Char(' '));
    };
    eventNotice = [](const AlertEvent&) { return std::optional<Notice>(); };
    connect(&m_prefs, &AlertPrefs::changed, this, &AlertController::applyPrefs);
    // Loads the stored policy into the scheduler, which would otherwise keep its default until the
    // settings first change.
    applyPrefs();
}

AlertController::AlertController(AlertPlatform& platform, AlertPrefs& prefs, QObject* parent)
    : AlertController(platform, prefs, Clock::system(), Timing{}, parent)
{
}

AlertController::~AlertController()
{
    dispose();
}

bool AlertController::isRinging() const
{
    return m_ringTimer && m_ringTimer->isActive();
}

void AlertController::attach(OrdersController& orders)
{
    // m_orders turns null by itself when the orders controller is destroyed, so this refuses a
    // second one only while the first is alive.
    if (m_disposed || m_orders)
        return;
    m_orders = &orders;
    connect(&orders, &OrdersController::changed, this, &AlertController::synchronise);
    connect(&orders, &OrdersController::newOrders, this, &AlertController::announceNewOrders);
    connect(&orders, &OrdersController::eventRaised, this, &AlertController::announceEvent);
    m_permission = m_platform.notifier().permission();
    keepAwake();
    // Orders that were already pending ring now instead of waiting for the next change.
    synchronise();
}

void AlertController::applyPrefs()
{
    m_scheduler.setPolicy(m_prefs.applyTo());
    emit changed();
}

void AlertController::synchronise()
{
    if (m_disposed)
        return;
    if (m_soundEnabled && m_orders && !m_orders->pendingOrders().isEmpty()) {
        if (!m_ringTimer) {
            m_ringTimer = new QTimer(this);
            m_ringTimer->setInterval(m_timing.ringEvery);
            connect(m_ringTimer, &QTimer::timeout, this, &AlertController::ring);
        }
        if (!m_ringTimer->isActive())
            m_ringTimer->start();
        // Rings at once instead of after the first timer period. Frequent changes do not add
        // rings, because the scheduler holds each order to its own interval.
        ring();
        emit changed();
        return;
    }
    if (isRinging()) {
        m_ringTimer->stop();
        // Without this, orders still pending when sound comes back would wait out their old
        // interval before ringing.
        m_scheduler.clear();
        try {
            m_platform.sound().stop();
        } catch (...) {
            // Stopping is best effort; the ringing has ended either way.
        }
    }
    emit changed();
}

void AlertController::ring()
{
    if (!m_orders || m_disposed)
        return;
    // Asking also records the ring, so an order muted by quiet hours still waits its full interval
    // before it is due again.
    const std::optional<AlertTone> tone = m_scheduler.due(m_orders->pendingOrders(), m_orders->clock().now());
    if (tone)
        playTone(*tone, false);
}

QDateTime AlertController::currentTime() const
{
    return m_orders ? m_orders->clock().now() : m_localClock.now();
}

void AlertController::playTone(AlertTone tone, bool forced)
{
    if (!m_soundEnabled || m_disposed)
        return;
    // Forcing a tone passes the quiet hours but not the sound switch checked above.
    if (!forced && m_prefs.isQuiet(currentTime().toLocalTime().time()))
        return;
    AlertSound& sound = m_platform.sound();
    bool played = false;
    QString reason;
    try {
        // Set before every play, because a preview may have left another tone selected.
        if (tone == AlertTone::newOrder)
            sound.setNewOrderTone(m_prefs.newOrderTone());
        played = sound.play(tone, m_prefs.volume());
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
        reason = QStringLiteral("?");
    }
    if (m_disposed)
        return;
    if (played) {
        // Started is not heard: a dead output shows only once the tone fails to begin.
        launchTask(confirmHeard(tone), kOrdersLogTag, this);
        return;
    }
    // Reached both when play() returned false, with an empty reason, and when it threw.
    turnSoundOff(tone, reason);
}

QCoro::Task<> AlertController::confirmHeard(AlertTone tone)
{
    // The controller can be destroyed while the task waits, so self is tested before any member is
    // touched.
    QPointer<AlertController> self(this);
    bool heard = true;
    try {
        auto hearing = m_platform.sound().heard();
        heard = co_await std::move(hearing);
    } catch (...) {
        heard = false;
    }
    // Several tones can await confirmation together; once the first failure has switched sound
    // off, the later ones end here without logging again.
    if (!self || m_disposed || heard || !m_soundEnabled)
        co_return;
    turnSoundOff(tone, QStringLiteral("no sound came out"));
}

void AlertController::turnSoundOff(AlertTone tone, const QString& reason)
{
    QString message = QStringLiteral("تعذّر تشغيل النغمة %1، وأُوقف الصوت حتى يُفعَّل من جديد").arg(toName(tone));
    if (!reason.isEmpty())
        message += QStringLiteral(": ") + reason;
    qDebug().noquote() << kOrdersLogTag << message;
    // The switch goes off before synchronise(), which then takes its stopping branch even though
    // orders may still be pending.
    m_soundEnabled = false;
    synchronise();
}

void AlertController::announceNewOrders(const QList<Order>& orders)
{
    // Uses the permission last read in attach() or runEnable(). Neither the sound switch nor the
    // quiet hours hold a notification back.
    if (m_disposed || orders.isEmpty() || m_permission != QLatin1String("granted"))
        return;
    m_platform.notifier().show(titleFor(int(orders.size())), bodyFor(orders));
}

void AlertController::announceEvent(const AlertEvent& event)
{
    if (m_disposed)
        return;
    // The tone comes first and does not depend on the permission, so an event is still heard where
    // notifications are denied.
    playTone(event.tone(), false);
    if (m_disposed || m_permission != QLatin1String("granted"))
        return;
    const std::optional<Notice> notice = eventNotice(event);
    if (notice)
        m_platform.notifier().show(notice->title, notice->body);
}

void AlertController::keepAwake()
{
    try {
        m_platform.wakeLock().enable();
    } catch (...) {
        // The display may sleep; the alerts still work.
    }
}

void AlertController::enable()
{
    if (m_disposed)
        return;
    launchTask(runEnable(), kOrdersLogTag, this);
}

QCoro::Task<> AlertController::runEnable()
{
    QPointer<AlertController> self(this);
    bool unlocked = false;
    try {
        QCoro::Task<bool> unlocking = m_platform.sound().unlock();
        unlocked = co_await std::move(unlocking);
    } catch (...) {
        unlocked = false;
    }
    if (!self || m_disposed)
        co_return;
    // Takes the outcome either way: a failed unlock also switches off sound that was on. The
    // permission is then requested regardless.
    m_soundEnabled = unlocked;
    if (!unlocked)
        qDebug().noquote() << kOrdersLogTag << QStringLiteral("ما زال الصوت معطّلًا: تعذّر تشغيل مقطع التجربة");
    BrowserNotifier& notifier = m_platform.notifier();
    try {
        if (notifier.canRequestPermission())
            m_permission = notifier.requestPermission();
    } catch (...) {
        m_permission = QStringLiteral("denied");
    }
    keepAwake();
    emit changed();
    // Orders that waited in silence start ringing here if the unlock succeeded.
    synchronise();
}

void AlertController::testSound()
{
    playTone(AlertTone::newOrder, true);
}

void AlertController::previewTone(NewOrderTone tone)
{
    if (!m_soundEnabled || m_disposed)
        return;
    try {
        m_platform.sound().setNewOrderTone(tone);
        // The result is ignored and no confirmation is awaited, unlike in playTone(), so a silent
        // preview cannot switch sound off. Quiet hours are not checked either.
        m_platform.sound().play(AlertTone::newOrder, m_prefs.volume());
    } catch (...) {
        // A preview that cannot play leaves sound as it was.
    }
}

void AlertController::connectionLost()
{
    playTone(AlertTone::connectionLost, false);
}

void AlertController::kitchenTicketsArrived(const QList<KitchenTicket>& tickets)
{
    const AlertMemory& rang = m_platform.memory();
    // One unheard order is enough: if A already rang and B did not, the tone plays once. An empty
    // list plays nothing.
    const bool unheard = std::any_of(tickets.cbegin(), tickets.cend(),
                                     [&rang](const KitchenTicket& ticket) { return !rang.contains(ticket.orderId); });
    if (unheard)
        playTone(AlertTone::newOrder, false);
}

void AlertController::stop()
{
    // The timer is not touched here; synchronise() stops it once no order is pending.
    if (m_orders && !m_disposed)
        m_orders->acknowledgeAll();
}

void AlertController::dispose()
{
    if (m_disposed)
        return;
    // Set before the teardown, so that a call arriving during it finds the controller disposed and
    // returns.
    m_disposed = true;
    disconnect(&m_prefs, nullptr, this, nullptr);
    if (m_ringTimer)
        m_ringTimer->stop();
    if (m_orders)
        disconnect(m_orders, nullptr, this, nullptr);
    try {
        m_platform.sound().stop();
    } catch (...) {
    }
    // Has its own try block so that a failure to stop the sound does not leave the display held
    // awake.
    try {
        m_platform.wakeLock().disable();
    } catch (...) {
    }
}

} // namespace velmora
