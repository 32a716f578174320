/*
 * Drives the alert controller with a real orders controller behind it and checks what it asks of
 * the machine: tones, notifications, wake lock. Orders served by the fake platform arrive through
 * a refresh, the controller decides whether to ring, and the fakes record the outcome for the test
 * to compare. Most tests build a Rig, set preferences and the fakes' behaviour, serve orders,
 * attach the controller and then refresh, so that it is already listening when the order turns up.
 * Time stands still on a manual clock until a test moves it, and the fake sound stamps its tones
 * from that same clock, so ring times compare exactly.
 */
#include "tests/support/async_test.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/drain_events.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_alert_memory.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>
#include <optional>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kOrders = QStringLiteral("/organizations/{id}/orders");
const QString kMine = QStringLiteral("/organizations/mine");
// Local time: the quiet hours are read on the local clock.
const QDateTime kNoon = QDateTime(QDate(2026, 12, 14), QTime(12, 0));

// One tone that really started; a refused attempt leaves no entry.
struct Played
{
    AlertTone tone;
    double volume;
    // Milliseconds since the epoch on the manual clock, which is why ringTimes() can subtract an
    // origin's epoch time from it.
    qint64 atMs;
};

// Fails in two separate ways: play() can refuse outright through failPlay, or accept the tone
// while heard() later reports that nothing came out, through heardWorks.
class FakeSound final : public AlertSound
{
public:
    explicit FakeSound(const ManualClock& clock) : m_clock(clock) {}

    // The attempt is counted before the refusal is decided, so attempts also shows calls that
    // failed, and an unchanged attempts proves the controller did not even try.
    bool play(AlertTone tone, double volume) override
    {
        ++attempts;
        if (failPlay)
            return false;
        played.append({tone, volume, m_clock.nowMs()});
        return true;
    }
    void stop() override { ++stops; }
    QCoro::Task<bool> unlock() override
    {
        ++unlocks;
        co_return unlockWorks;
    }
    QCoro::Task<bool> heard() override { co_return heardWorks; }
    // Played entries hold just AlertTone::newOrder whichever variant is chosen, so tests read this
    // stored value to learn which one was set.
    void setNewOrderTone(NewOrderTone tone) override { newOrderTone = tone; }

    int count(AlertTone tone) const
    {
        int n = 0;
        for (const Played& p : played)
            n += p.tone == tone ? 1 : 0;
        return n;
    }

    bool failPlay = false;
    bool unlockWorks = true;
    bool heardWorks = true; // false: tones start but are never heard (a dead output)
    int attempts = 0;
    int stops = 0;
    int unlocks = 0;
    NewOrderTone newOrderTone{NewOrderTone::classic};
    QList<Played> played;

private:
    // Held by reference: the clock must outlive the sound. In Rig it does, being declared before
    // the platform that owns the sound.
    const ManualClock& m_clock;
};

// Starts with permission granted, so a test that says nothing about permission sees its
// notifications in shown.
class FakeNotifier final : public BrowserNotifier
{
public:
    QString permission() const override { return current; }
    bool canRequestPermission() const override { return canAsk; }
    // The answer takes effect at once and canAsk is not consulted here, so a caller that asks
    // without checking canRequestPermission() would change current and be noticed.
    QString requestPermission() override
    {
        current = answer;
        return answer;
    }
    void show(const QString& title, const QString& body) override { shown.append({title, body}); }

    QString current = QStringLiteral("granted");
    bool canAsk = false;
    QString answer = QStringLiteral("granted");
    QList<QPair<QString, QString>> shown;
};

// Counts calls instead of keeping an on/off state, so a repeated enable() is visible to the test.
class FakeWakeLock final : public ScreenWakeLock
{
public:
    void enable() override { ++enables; }
    void disable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

// Retry pauses of 5 ms keep a failing read from holding up a test.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {5ms, 5ms};
    return timing;
}

// Builds an order as the platform would send it, with times as UTC text in whole seconds. Without
// a deadline the respondBy key is left out altogether rather than sent as null.
QJsonObject placedOrder(const QString& id, const QString& number, const QDateTime& placedAt,
                        const std::optional<QDateTime>& respondBy = std::nullopt)
{
    QJsonObject order{{"id", id},
                      {"number", number},
                      {"type", "PICKUP"},
                      {"status", "PLACED"},
                      {"placedAt", placedAt.toUTC().toString(Qt::ISODate)}};
    if (respondBy)
        order.insert("respondBy", respondBy->toUTC().toString(Qt::ISODate));
    return order;
}

// The alert controller over a real orders controller (fed by the fake platform), with fake
// machine services and a manual clock shared by the orders and the quiet hours. The ring timer is
// slow unless a test asks for a fast one, so the cadence tests move time by hand.
struct Rig : PlatformRig
{
    // Declaration order matters from here on: members are built from those above them, such as the
    // tracker from memory and prefs from preferences, and are destroyed in reverse.
    ManualClock clock;
    MemoryAlertMemory memory;
    NewOrderTracker tracker{memory};
    OrdersApi api{client};
    BoardReadApis reads{client};
    MemoryPreferences preferences;
    AlertPrefs prefs{preferences};
    // These three pointers do not own their fakes; the platform does, so they are valid only while
    // it lives.
    FakeSound* sound{nullptr};
    FakeNotifier* notifier{nullptr};
    FakeWakeLock* wakeLock{nullptr};
    std::unique_ptr<AlertPlatform> platform;
    std::unique_ptr<OrdersController> orders;
    std::unique_ptr<AlertController> alerts;

    explicit Rig(const QDateTime& start = kNoon, std::chrono::milliseconds ringEvery = 1h)
        : PlatformRig(fastTiming()), clock(start)
    {
        signIn();
        // The plain pointers are taken before the moves below, because a moved-from unique_ptr is
        // null.
        auto ownSound = std::make_unique<FakeSound>(clock);
        auto ownNotifier = std::make_unique<FakeNotifier>();
        auto ownWakeLock = std::make_unique<FakeWakeLock>();
        sound = ownSound.get();
        notifier = ownNotifier.get();
        wakeLock = ownWakeLock.get();
        platform = std::make_unique<AlertPlatform>(std::move(ownSound), std::move(ownNotifier), std::move(ownWakeLock),
                                                   memory);
        server.on("GET", kMine,
                  FakeResponse::json(QJsonArray{QJsonObject{
                      {"id", "r-1"}, {"displayName", "مطعم"}, {"kind", "RESTAURANT"}, {"status", "ACTIVE"}}}));
        server.on("GET", kOrders, FakeResponse::json(QJsonArray{}));
        // One-hour intervals keep the orders controller's own timers from firing during a test;
        // changes come from refresh() and runSeconds().
        orders = std::make_unique<OrdersController>(api, reads.reads(), QString(), tracker, clock,
                                                    OrdersController::Timing{1h, 1h});
        alerts = std::make_unique<AlertController>(*platform, prefs, clock, AlertController::Timing{ringEvery});
    }

    ~Rig()
    {
        // The alert controller goes first because it may be attached to the orders controller;
        // both go before the platform, preferences and clock they were given by reference.
        alerts.reset();
        orders.reset();
    }

    // Changes only what the server will answer; the controllers learn of it at the next refresh().
    void serve(const QJsonArray& placed) { server.on("GET", kOrders, FakeResponse::json(placed)); }

    // Runs the event loop until the refresh is done and returns false if that takes over 5 s, so
    // callers verify the result before looking at any ring.
    bool refresh()
    {
        auto outcome = start(orders->refresh());
        return QTest::qWaitFor([&] { return outcome->done; }, 5000);
    }

    // Moves time one second at a time; the orders controller notifies after each step, as its
    // polls do.
    void runSeconds(int seconds)
    {
        // A single jump of many seconds would give the controller one chance to ring instead of
        // one per second, and rings in between would be lost.
        for (int i = 0; i < seconds; ++i) {
            clock.advanceMs(1000);
            emit orders->changed();
        }
    }

    // The seconds after `origin` at which `tone` played.
    QList<int> ringTimes(AlertTone tone, const QDateTime& origin = kNoon) const
    {
        // A tone played at 12:00:12 with the origin at noon gives 12000 / 1000 = 12.
        QList<int> times;
        for (const Played& p : sound->played) {
            if (p.tone == tone)
                times.append(int((p.atMs - origin.toMSecsSinceEpoch()) / 1000));
        }
        return times;
    }
};

// The limit itself is excluded: step 30 and limit 120 give 0, 30, 60, 90. The step must be
// positive or the loop would not end.
QList<int> multiplesBelow(int step, int limit)
{
    QList<int> result;
    for (int t = 0; t < limit; t += step)
        result.append(t);
    return result;
}

} // namespace

class AlertControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void ringsAtTheChosenRepeatThenReminds_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QList<int>>("reminders");
        // The last loud ring is the last multiple of the repeat below 120 s; reminders follow 60 s
        // after the last ring.
        QTest::newRow("6 s") << 6 << QList<int>{174, 234};
        QTest::newRow("12 s (default)") << 12 << QList<int>{168, 228};
        QTest::newRow("20 s") << 20 << QList<int>{160, 220};
        QTest::newRow("30 s") << 30 << QList<int>{150, 210};
    }

    void ringsAtTheChosenRepeatThenReminds()
    {
        QFETCH(int, repeat);
        QFETCH(QList<int>, reminders);
        Rig rig;
        rig.prefs.setRepeat(repeat);
        // The scheduler already follows the new preference before the controller is attached.
        QCOMPARE(rig.alerts->scheduler().policy().repeat, std::chrono::seconds(repeat));
        rig.serve({placedOrder("o-1", "7", kNoon)});
        rig.alerts->attach(*rig.orders);
        QVERIFY(rig.refresh());
        QVERIFY(rig.alerts->isRinging());

        // Long enough for two reminders in each row and too short for a third, the earliest of
        // which would come at 270 s with a repeat of 30 s.
        rig.runSeconds(250);
        QCOMPARE(rig.ringTimes(AlertTone::newOrder), multiplesBelow(repeat, 120));
        QCOMPARE(rig.ringTimes(AlertTone::reminder), reminders);
    }

    // At 300 s old, the first order is past the 120 s of loud ringing and due a reminder, while
    // the second, at 10 s, is due a loud ring.
    void oneLoudToneWinsOverReminders()
    {
        Rig rig;
        rig.serve({placedOrder("old", "1", kNoon.addSecs(-300)), placedOrder("young", "2", kNoon.addSecs(-10))});
        rig.alerts->attach(*rig.orders);
        QVERIFY(rig.refresh());
        QCOMPARE(rig.sound->played.size(), 1);
        QCOMPARE(rig.sound->played.first().tone, AlertTone::newOrder);
        // Both were due: each keeps its own interval from now on.
        QCOMPARE(rig.alerts->scheduler().lastRung().size(), 2);
        // The young order is now 22 s old and rings again after its 12 s; the old one's 60 s
        // reminder interval has not run out, so it adds nothing.
        rig.runSeconds(12);
        QCOMPARE(rig.ringTimes(AlertTone::newOrder), (QList<int>{0, 12}));
        QCOMPARE(rig.ringTimes(AlertTone::reminder), QList<int>{});
    }

    void silentOnceTheAnswerDeadlinePasses()
    {
        Rig rig;
        rig.serve({placedOrder("o-1", "7", kNoon, kNoon.addSecs(45))});
        rig.alerts->attach(*rig.orders);
        QVERIFY(rig.refresh());
        rig.runSeconds(200);
        // With the deadline at 45 s, 36 is the last multiple of 12 before it; the ring at 48 and
        // the later reminders are dropped.
        QCOMPARE(rig.ringTimes(AlertTone::newOrder), (QList<int>{0, 12, 24, 36}));
        QCOMPARE(rig.ringTimes(AlertTone::reminder), QList<int>{});
        // Still pending (banner and counter), and the timer keeps ticking silently.
        QCOMPARE(rig.orders->pendingOrders().size(), 1);
        QVERIFY(rig.alerts->isRinging());
    }

    void ringTimerRingsOnItsOwn()
    {
        Rig rig(kNoon, 5ms);
        rig.serve({placedOrder("o-1", "7", kNoon)});
        rig.alerts->attach(*rig.orders);
        QVERIFY(rig.refresh());
        QCOMPARE(rig.sound->count(AlertTone::newOrder), 1);
        // No changed() is emitted after this step, so just the 5 ms timer can notice that the
        // default 12 s repeat has passed. Before it the clock stood still, and timer ticks rang
        // nothing new.
        rig.clock.advanceMs(12'000);
        QTRY_COMPARE(rig.sound->count(AlertTone::newOrder), 2);
    }

    void stopsOnAcknowledgement_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("one order acknowledged") << false;
        QTest::newRow("stop control") << true;
    }

    void stopsOnAcknowledgement()
    {
        QFETCH(bool, all);
        Rig rig;
        rig.serve({placedOrder("o-1", "7", kNoon)});
        rig.alerts->attach(*rig.orders);
        QVERIFY(rig.refresh());
        QVERIFY(rig.alerts->isRinging());
        rig.runSeconds(12);
        QCOMPARE(rig.sound->count(AlertTone::newOrder), 2);

        if (all)
            rig.alerts->stop();
        else
            rig.orders->acknowledge("o-1");

        QVERIFY(!rig.alerts->isRinging());
        QVERIFY(rig.alerts->scheduler().lastRung().isEmpty());
        QVERIFY(rig.sound->stops >= 1);
        // The acknowledgement also reaches the alert memory, whichever way the order was silenced.
        QVERIFY(rig.memory.muted.contains("o-1"));
        // These seconds cover the rest of the loud phase and the reminder due at 168 s, so either
        // count would grow if the order still rang.
        rig.runSeconds(200);
        QCOMPARE(rig.sound->count(AlertTone::newOrder), 2);
        QCOMPARE(rig.sound->count(AlertTone::reminder), 0);
    }

    // The start belongs to the quiet hours and the end does not: 22:00 is silent, 06:00 rings. The
    // start is later than the end, so the range wraps past midnight.
    void quietHoursAcrossMidnight_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("21:59 before") << QTime(21, 59) << false;
        QTest::newRow("22:00 start") << QTime(22, 0) << true;
        QTest::newRow("23:50 before midnight") << QTime(23, 50) << true;
        QTest::newRow("00:10 after midnight") << QTime(0, 10) << true;
        QTest::newRow("05:59 last minute") << QTime(5, 59) << true;
        QTest::newRow("06:00 end") << QTime(6, 0) << false;
    }

    void quietHoursAcrossMidnight()
    {
        QFETCH(QTime, time);
        QFETCH(bool, quiet);
        const QDateTime now(QDate(2026, 12, 14), time);
        Rig rig(now);
        rig.prefs.setQuietEnabled(true);
        rig.prefs.setQuiet(QStringLiteral("22:00"), QStringLiteral("06:00"));
        rig.serve({placedOrder("o-1", "7", now)});
        rig.alerts->attach(*rig.orders);
        QVERIFY(rig.refresh());

        // The notification (toast and flash) happens regardless of the quiet hours.
        QCOMPARE(rig.notifier->shown.size(), 1);
        QCOMPARE(rig.notifier->shown.first(), qMakePair(QStringLiteral("New order"), QStringLiteral("#7")));
        QCOMPARE(rig.orders->pendingOrders().size(), 1);
        QCOMPARE(rig.sound->count(AlertTone::newOrder), quiet ? 0 : 1);

        // Raised by hand, since no cancellation is served; first() relies on the one pending order
        // checked above.
        emit rig.orders->eventRaised(
            AlertEvent{AlertEventKind::orderCancelled, rig.orders->pendingOrders().first(), {}});
        QCOMPARE(rig.sound->count(AlertTone::cancelled), quiet ? 0 : 1);
        rig.alerts->connectionLost();
        QCOMPARE(rig.sound->count(AlertTone::connectionLost), quiet ? 0 : 1);

        // The user's own tries still play.
        const int loud = rig.sound->count(AlertTone::newOrder);
        rig.alerts->testSound();
        rig.alerts->previewTone(NewOrderTone::chime);
        // The test sound and the preview both play as newOrder, hence two more, whether the count
        // began at 0 in quiet hours or at 1 outside them.
        QCOMPARE(rig.sound->count(AlertTone::newOrder), loud + 2);
        QCOMPARE(rig.sound->newOrderTone, NewOrderTone::chime);
    }

    void playbackFailureDisablesSoundUntilEnable_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("started but never heard") << false;
    }

    void playbackFailureDisablesSoundUntilEnable()
    {
        QFETCH(bool, refused);
        Rig rig;
        rig.prefs.setNewOrderTone(NewOrderTone::bell);
        rig.sound->failPlay = refused;
        rig.sound->heardWorks = false;
        rig.serve({placedOrder("o-1", "7", kNoon)});
        rig.alerts->attach(*rig.orders);
        QSignalSpy changed(rig.alerts.get(), &AlertController::changed);
        QVERIFY(rig.refresh());

        // A refusal is known at once, but the answer of heard() comes through a coroutine, so the
        // test waits for either.
        QTRY_VERIFY(!rig.alerts->soundEnabled());
        QVERIFY(!rig.alerts->isRinging());
        QVERIFY(changed.count() >= 1);
        const int attempts = rig.sound->attempts;
        rig.runSeconds(60);
        rig.alerts->connectionLost();
        rig.alerts->testSound();
        rig.alerts->previewTone(NewOrderTone::horn);
        // Neither passing time nor a lost connection nor the user's own tries reach play() while
        // sound is disabled.
        QCOMPARE(rig.sound->attempts, attempts);

        // A device that still cannot play keeps sound off.
        rig.sound->unlockWorks = false;
        rig.alerts->enable();
        QTRY_COMPARE(rig.sound->unlocks, 1);
        QVERIFY(!rig.alerts->soundEnabled());
        QCOMPARE(rig.sound->attempts, attempts);

        // With a working device ringing resumes at once for the still pending order.
        const int rungBefore = rig.sound->count(AlertTone::newOrder);
        rig.sound->failPlay = false;
        rig.sound->unlockWorks = true;
        rig.sound->heardWorks = true;
        rig.alerts->enable();
        QTRY_VERIFY(rig.alerts->soundEnabled());
        QVERIFY(rig.alerts->isRinging());
        // The order is 60 s old by now, still within the 120 s of loud ringing, so one newOrder
        // tone comes back and not a reminder.
        QCOMPARE(rig.sound->count(AlertTone::newOrder), rungBefore + 1);
        // The tone is the one from the preferences, not the horn tried while sound was off.
        QCOMPARE(rig.sound->newOrderTone, NewOrderTone::bell);
    }

    void enableAsksForPermission_data()
    {
        QTest::addColumn<bool>("canAsk");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("granted") << true << "granted"
                                 << "granted";
        QTest::newRow("denied") << true << "denied"
                                << "denied";
        // The answer would be "granted" if asked, so a permission that stays "default" proves that
        // no request was made.
        QTest::newRow("cannot ask: unchanged") << false << "granted"
                                               << "default";
    }

    void enableAsksForPermission()
    {
        QFETCH(bool, canAsk);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        Rig rig;
        rig.notifier->current = QStringLiteral("default");
        rig.notifier->canAsk = canAsk;
        rig.notifier->answer = answer;
        rig.alerts->attach(*rig.orders);
        QCOMPARE(rig.alerts->permission(), QStringLiteral("default"));
        // Attaching takes the wake lock once; enable() below takes it again, which makes two.
        QCOMPARE(rig.wakeLock->enables, 1);
        rig.alerts->enable();
        // enable() finishes asynchronously, so the permission is read only after its unlock and
        // wake lock calls have been seen.
        QTRY_COMPARE(rig.sound->unlocks, 1);
        QTRY_COMPARE(rig.wakeLock->enables, 2);
        QCOMPARE(rig.alerts->permission(), expected);
    }

    void noNotificationWithoutPermission()
    {
        Rig rig;
        rig.notifier->current = QStringLiteral("denied");
        rig.serve({placedOrder("o-1", "7", kNoon)});
        rig.alerts->attach(*rig.orders);
        QVERIFY(rig.refresh());
        QVERIFY(rig.notifier->shown.isEmpty());
        // Sound does not depend on the notification permission.
        QCOMPARE(rig.sound->count(AlertTone::newOrder), 1);
    }

    void eventsPlayTheirToneAndOptionalNotice()
    {
        Rig rig;
        // Returning nullopt leaves an event with its tone but no notification, as for the late
        // order below.
        rig.alerts->eventNotice = [](const AlertEvent& e) -> std::optional<AlertController::Notice> {
            if (e.kind != AlertEventKind::orderReturned)
                return std::nullopt;
            return AlertController::Notice{QStringLiteral("Returned"), "#" + e.order.number};
        };
        rig.alerts->attach(*rig.orders);
        Order order;
        order.id = "o-9";
        order.number = "9";
        emit rig.orders->eventRaised(AlertEvent{AlertEventKind::orderLate, order, {}});
        emit rig.orders->eventRaised(AlertEvent{AlertEventKind::orderReturned, order, {}});
        QCOMPARE(rig.sound->count(AlertTone::late), 1);
        // No order was served, so this reminder tone comes from the returned order's event and not
        // from the ringing schedule.
        QCOMPARE(rig.sound->count(AlertTone::reminder), 1);
        QCOMPARE(rig.notifier->shown.size(), 1);
        QCOMPARE(rig.notifier->shown.first(), qMakePair(QStringLiteral("Returned"), QStringLiteral("#9")));
    }

    void connectionLostTone()
    {
        Rig rig;
        rig.prefs.setVolume(0.5);
        // Unattached: the controller's own clock decides the quiet hours.
        rig.alerts->connectionLost();
        QCOMPARE(rig.sound->played.size(), 1);
        QCOMPARE(rig.sound->played.first().tone, AlertTone::connectionLost);
        QCOMPARE(rig.sound->played.first().volume, 0.5);

        rig.prefs.setQuietEnabled(true);
        rig.prefs.setQuiet(QStringLiteral("11:00"), QStringLiteral("13:00"));
        // Noon lies between 11:00 and 13:00, so the count stays at one.
        rig.alerts->connectionLost();
        QCOMPARE(rig.sound->played.size(), 1);

        // A failed playback of this tone disables sound too.
        rig.prefs.setQuietEnabled(false);
        rig.sound->failPlay = true;
        rig.alerts->connectionLost();
        // Checked without waiting: a refused play() disables sound before connectionLost()
        // returns.
        QVERIFY(!rig.alerts->soundEnabled());
    }

    void disposeSilencesEverything()
    {
        Rig rig;
        rig.serve({placedOrder("o-1", "7", kNoon)});
        rig.alerts->attach(*rig.orders);
        QVERIFY(rig.refresh());
        QCOMPARE(rig.sound->played.size(), 1);
        rig.alerts->dispose();
        // It no longer hears of new orders or events.
        Order order;
        order.id = "o-2";
        order.number = "8";
        emit rig.orders->newOrders({order});
        emit rig.orders->eventRaised(AlertEvent{AlertEventKind::orderCancelled, order, {}});
        // The one notification is from the order that arrived before dispose().
        QCOMPARE(rig.notifier->shown.size(), 1);
        QVERIFY(!rig.alerts->isRinging());
        QCOMPARE(rig.wakeLock->disables, 1);
        rig.runSeconds(30);
        rig.alerts->connectionLost();
        rig.alerts->testSound();
        rig.alerts->enable();
        // Nothing plays, unlocks or starts ringing once what these set off has run.
        drainPostedEvents();
        QVERIFY(!rig.alerts->isRinging());
        QCOMPARE(rig.sound->played.size(), 1);
        QCOMPARE(rig.sound->unlocks, 0);
    }
};

// Needs no display: the sound, notifications and wake lock are fakes, so a core application with
// an event loop is enough.
QTEST_GUILESS_MAIN(AlertControllerTest)
#include "alert_controller_test.moc"
