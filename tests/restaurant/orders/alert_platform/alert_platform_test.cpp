/*
 * Checks the sound, toast and wake-lock side of the alerts with recording fakes in place of the
 * audio player and the toast sender. The sound tests register a FakeAudio with a TestRegistry,
 * drive AssetToneSound and read back what the fake was asked to play; the toast tests hand a
 * FakeToasts to WindowsNotifier. The fakes are owned elsewhere, so the tests keep raw pointers
 * that hold only while that owner lives. The VELMORA_TEST_RUN variable decides whether the
 * notifier factory gives an inert or a real object, and both cases are covered. One test reads the
 * packaged sound files themselves.
 */
#include "plugins/audio_playback_service.h"
#include "tests/foundation/platform/scoped_env.h"
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/test_registry.h"
#include "velmora_foundation/core/platform/asset_tone_sound.h"
#include "velmora_foundation/core/platform/plugin_toast.h"
#include "velmora_foundation/core/platform/plugin_wake_lock.h"
#include "velmora_foundation/core/platform/windows_notifier.h"
#include "velmora_restaurant/orders/data/alert_memory.h"
#include "velmora_restaurant/orders/data/alert_platform.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QtEndian>
#include <QtTest>

#include <optional>

using namespace velmora;

namespace {

struct Playback
{
    QString path;
    double volume{};
};

// Follows a script set by the test: play() takes onPlay as the outcome at once, and later, if set,
// replaces it after 60 ms. With onPlay starting and later started, outcome() says starting right
// after play() and started once the timer has run, which needs a running event loop.
class FakeAudio final : public AudioPlaybackService
{
public:
    void play(const QString& filePath, double volume) override
    {
        plays.append({filePath, volume});
        current = onPlay;
        // The timer reads later when it fires, not when it is set, so a test must leave it filled
        // for those 60 ms.
        if (later)
            QTimer::singleShot(60, [this] { current = *later; });
    }
    void stop() override
    {
        ++stops;
        // Only a tone that has not begun falls back to idle; started and failed stay readable
        // after a stop.
        if (current == Outcome::starting)
            current = Outcome::idle;
    }
    Outcome outcome() const override { return current; }

    QList<Playback> plays;
    int stops{0};
    // What a sound does when asked, and what it comes to shortly after.
    Outcome onPlay{Outcome::started};
    // Empty means that the outcome given by onPlay is final.
    std::optional<Outcome> later;
    Outcome current{Outcome::idle};
};

// Keeps the id of each send but only the last title, body and tap action, which is enough for
// checking the numbering over many toasts.
class FakeToasts final : public ToastSender
{
public:
    void send(int id, const QString& title, const QString& body, TapAction onTap, FailureHandler onFailure) override
    {
        ids.append(id);
        lastTitle = title;
        lastBody = body;
        lastTap = std::move(onTap);
        // The failure is reported inside send(), so it has been handled by the time the notifier's
        // show() returns.
        if (failWith && onFailure)
            onFailure(*failWith);
    }

    QList<int> ids;
    QString lastTitle;
    QString lastBody;
    TapAction lastTap;
    std::optional<QString> failWith;
};

// Answers false to both questions even after markNotified() or mute(), so it carries no state from
// one alert to the next.
class NoMemory final : public AlertMemory
{
public:
    bool contains(const QString&) const override { return false; }
    bool isMuted(const QString&) const override { return false; }
    void markNotified(const QString&) override {}
    void mute(const QString&) override {}
};

// Serves twice: as the names the tone enums must map to, and as the list of files to open. A tone
// added to or removed from only one side fails the set comparison.
const QStringList toneFiles{"new_order",         "new_order_bell",  "new_order_chime",
                            "new_order_marimba", "new_order_pulse", "new_order_horn",
                            "reminder",          "cancelled",       "late",
                            "scheduled",         "connection_lost", "driver_arrived"};

// Points into the build's sounds directory, unlike the relative data/sounds/ path that the player
// receives. The macro must be a string literal, because it is joined to "/" by the preprocessor's
// literal concatenation.
QString soundsPath(const QString& name)
{
    return QStringLiteral(VELMORA_SOUNDS_DIR "/") + name + QStringLiteral(".wav");
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope and ahead of the
// addColumn and QFETCH calls that use these types.
Q_DECLARE_METATYPE(velmora::AudioPlaybackService::Outcome)
Q_DECLARE_METATYPE(std::optional<velmora::AudioPlaybackService::Outcome>)

class AlertPlatformTest : public QObject
{
    Q_OBJECT

private slots:
    // Every tone the program can ask for exists beside the program as a playable 16-bit PCM WAV
    // file, and no two tones sound the same.
    void everyToneFileIsDistinctPcmWav()
    {
        QStringList named;
        for (NewOrderTone tone : allNewOrderTones())
            named.append(toFileName(tone));
        // newOrder is left out here because its file depends on the chosen NewOrderTone, and the
        // loop above covers those.
        for (AlertTone tone : {AlertTone::reminder, AlertTone::cancelled, AlertTone::late, AlertTone::scheduled,
                               AlertTone::connectionLost, AlertTone::driverArrived})
            named.append(toFileName(tone));
        // Sets ignore the order, and two tones mapped to one name would collapse and leave an
        // expected name missing.
        QCOMPARE(QSet<QString>(named.begin(), named.end()), QSet<QString>(toneFiles.begin(), toneFiles.end()));

        QSet<QByteArray> contents;
        for (const QString& name : toneFiles) {
            QFile file(soundsPath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            // The plain header takes 44 bytes, and 2000 more make at least 1000 samples of 16
            // bits. Checking the size first also keeps the fixed offsets below, up to byte 43,
            // inside the array.
            QVERIFY2(bytes.size() > 44 + 2000, qPrintable(name));
            QCOMPARE(bytes.mid(0, 4), QByteArray("RIFF"));
            // The RIFF size counts what follows its own field: a file of 10044 bytes must say
            // 10036.
            QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));
            QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 20), quint16{1});  // PCM
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 34), quint16{16}); // bits
            // The data tag at byte 36 means a 16-byte format block with no other chunk in between.
            QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
            // For 10044 bytes this must be 10000, so a further chunk after the samples would fail
            // too.
            QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 40), quint32(bytes.size() - 44));
            contents.insert(bytes);
        }
        // Files with equal bytes collapse into one entry, so a single copied tone gives 11 instead
        // of 12.
        QCOMPARE(contents.size(), toneFiles.size());
    }

    void playsTheToneFileAtAClampedVolume_data()
    {
        QTest::addColumn<AlertTone>("tone");
        QTest::addColumn<std::optional<NewOrderTone>>("chosen");
        QTest::addColumn<std::optional<double>>("volume");
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("played");

        using Chosen = std::optional<NewOrderTone>;
        using Volume = std::optional<double>;
        // Streamed values must have exactly the type of their column, hence Chosen{} and Volume{}
        // for the empty ones; a string literal is turned into a QString.
        QTest::newRow("new order at start, default volume")
            << AlertTone::newOrder << Chosen{} << Volume{} << "new_order" << 1.0;
        QTest::newRow("horn chosen") << AlertTone::newOrder << Chosen{NewOrderTone::horn} << Volume{0.5}
                                     << "new_order_horn" << 0.5;
        QTest::newRow("reminder ignores the chosen tone")
            << AlertTone::reminder << Chosen{NewOrderTone::bell} << Volume{0.25} << "reminder" << 0.25;
        QTest::newRow("too loud") << AlertTone::cancelled << Chosen{} << Volume{1.3} << "cancelled" << 1.0;
        QTest::newRow("negative") << AlertTone::late << Chosen{} << Volume{-0.2} << "late" << 0.0;
        // Comparisons with NaN are false, so a clamp built from simple comparisons could let it
        // through; the expected result is silence, not full volume.
        QTest::newRow("not a number") << AlertTone::scheduled << Chosen{} << Volume{std::nan("")} << "scheduled" << 0.0;
        QTest::newRow("connection lost") << AlertTone::connectionLost << Chosen{} << Volume{} << "connection_lost"
                                         << 1.0;
        QTest::newRow("driver arrived") << AlertTone::driverArrived << Chosen{} << Volume{} << "driver_arrived" << 1.0;
    }

    void playsTheToneFileAtAClampedVolume()
    {
        QFETCH(AlertTone, tone);
        QFETCH(std::optional<NewOrderTone>, chosen);
        QFETCH(std::optional<double>, volume);
        QFETCH(QString, file);
        QFETCH(double, played);

        // Declared before the sound, so the registry and its player outlive the object that uses
        // them.
        test::TestRegistry registry;
        FakeAudio* audio = registry.registerService(std::make_unique<FakeAudio>());
        AssetToneSound sound;
        if (chosen)
            sound.setNewOrderTone(*chosen);
        // An empty volume calls play() without the argument, so the rows that expect 1.0 check its
        // default as well.
        QVERIFY(volume ? sound.play(tone, *volume) : sound.play(tone));

        QCOMPARE(audio->plays.size(), 1);
        QCOMPARE(audio->plays[0].path, "data/sounds/" + file + ".wav");
        QCOMPARE(audio->plays[0].volume, played);
        // The path handed over names a file that the build really packaged.
        QVERIFY(QFile::exists(soundsPath(file)));
    }

    void withoutAPlayerSoundFailsQuietly()
    {
        test::TestRegistry registry; // no audio plug-in
        AssetToneSound sound;
        // The pattern fixes only the start, since the reason after the colon may vary. Qt Test
        // fails the test if the message never comes.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[alert\\] تعذّر تشغيل النغمة reminder: "));
        QVERIFY(!sound.play(AlertTone::reminder));
        // Stopping without a player must simply return, and unlock() must still finish, with
        // false, rather than wait for a tone.
        sound.stop();
        auto unlocked = test::start(sound.unlock());
        VM_AWAIT(unlocked);
        QCOMPARE(unlocked->value, false);
    }

    void unlockPlaysTheReminderBrieflyAtReducedVolume()
    {
        test::TestRegistry registry;
        FakeAudio* audio = registry.registerService(std::make_unique<FakeAudio>());
        AssetToneSound sound;
        QElapsedTimer clock;
        // Started before unlock(), so the measured time cannot come out shorter than the wait
        // inside it.
        clock.start();
        auto unlocked = test::start(sound.unlock());
        QCOMPARE(audio->plays.size(), 1);
        QCOMPARE(audio->plays[0].path, QStringLiteral("data/sounds/reminder.wav"));
        QCOMPARE(audio->plays[0].volume, 0.6);
        // Checked before the first wait: the tone is requested straight away, while the stop comes
        // only after the pause of at least 440 ms.
        QCOMPARE(audio->stops, 0);
        VM_AWAIT(unlocked);
        QVERIFY(clock.elapsed() >= 440);
        QCOMPARE(unlocked->value, true);
        QCOMPARE(audio->stops, 1);
    }

    // A missing or dead output is reported as a failure instead of a tone that played: at once
    // without a device, after the start bound for a tone that never begins; unlock answers the same.
    void deadOutputIsReported_data()
    {
        using Outcome = AudioPlaybackService::Outcome;
        // played is what play() returns and heard what heard() comes to. A tone still starting
        // counts as played, so a tone that never starts gives true and then false.
        QTest::addColumn<Outcome>("onPlay");
        QTest::addColumn<std::optional<Outcome>>("later");
        QTest::addColumn<bool>("played");
        QTest::addColumn<bool>("heard");
        QTest::newRow("plays") << Outcome::started << std::optional<Outcome>() << true << true;
        QTest::newRow("starts a little later") << Outcome::starting << std::optional(Outcome::started) << true << true;
        QTest::newRow("no output device") << Outcome::failed << std::optional<Outcome>() << false << false;
        QTest::newRow("never starts") << Outcome::starting << std::optional(Outcome::failed) << true << false;
    }

    void deadOutputIsReported()
    {
        using Outcome = AudioPlaybackService::Outcome;
        QFETCH(Outcome, onPlay);
        QFETCH(std::optional<Outcome>, later);
        QFETCH(bool, played);
        QFETCH(bool, heard);
        test::TestRegistry registry;
        FakeAudio* audio = registry.registerService(std::make_unique<FakeAudio>());
        // The script stays in force for later plays too, so unlock() at the end meets the same
        // output as the first tone.
        audio->onPlay = onPlay;
        audio->later = later;
        AssetToneSound sound;
        QCOMPARE(sound.play(AlertTone::newOrder), played);
        if (played) {
            auto hearing = test::start(sound.heard());
            VM_AWAIT(hearing);
            QCOMPARE(hearing->value, heard);
            // The next tone of a dead output is not even tried.
            QCOMPARE(sound.play(AlertTone::reminder), heard);
        }
        auto unlocked = test::start(sound.unlock());
        VM_AWAIT(unlocked);
        QCOMPARE(unlocked->value, heard);
        // The count covers the whole test: play(), heard() and unlock() together make one stop in
        // each row, also where no tone is heard.
        QCOMPARE(audio->stops, 1);
    }

    // No window of the program exists here, so it is never in front: every notification is sent.
    void toastIdsCountUpAndWrap()
    {
        auto toasts = std::make_unique<FakeToasts>();
        // Taken before the move; it stays valid as long as the notifier that now owns the sender.
        FakeToasts* sent = toasts.get();
        WindowsNotifier notifier(std::move(toasts));
        QCOMPARE(notifier.permission(), QStringLiteral("granted"));
        QCOMPARE(notifier.requestPermission(), QStringLiteral("granted"));

        notifier.show("New order", "#12");
        notifier.show("New order", "#13");
        notifier.show("Cancelled", "#12");
        QCOMPARE(sent->ids, (QList<int>{1, 2, 3}));
        QCOMPARE(sent->lastTitle, QStringLiteral("Cancelled"));
        QCOMPARE(sent->lastBody, QStringLiteral("#12"));
        QVERIFY(sent->lastTap);

        // Three ids are used up, so 99996 more toasts bring the last one to 99999. The next two
        // then get 0 and 1: the count wraps to 0, although the first toast of all had 1.
        for (int i = 3; i < 99999; ++i)
            notifier.show("t", "b");
        QCOMPARE(sent->ids.last(), 99999);
        notifier.show("t", "b");
        notifier.show("t", "b");
        QCOMPARE(sent->ids.mid(sent->ids.size() - 2), (QList<int>{0, 1}));
    }

    void aFailedToastIsLogged()
    {
        auto toasts = std::make_unique<FakeToasts>();
        toasts->failWith = QStringLiteral("service gone");
        WindowsNotifier notifier(std::move(toasts));
        // Must be announced before show(), because the fake fails, and the notifier logs, within
        // that call.
        QTest::ignoreMessage(QtDebugMsg, "[toast] تعذّر الإشعار: service gone");
        notifier.show("New order", "#12");
    }

    // This program runs without a session bus (see CMakeLists.txt): the toast service cannot be
    // reached, which is said once, and every later send does nothing without trying again.
    void aFailedToastInitialisationTurnsToastsOff()
    {
        // A message handler is a plain function pointer, so the lambda cannot capture and needs a
        // static list. Being static, the list would keep old entries without the clear.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { logged.append(text); });
        PluginToast toast;
        int failures = 0;
        const ToastSender::FailureHandler onFailure = [&failures](const QString&) { ++failures; };
        toast.send(1, "New order", "#12", {}, onFailure);
        toast.send(2, "New order", "#13", {}, onFailure);
        // Checks that no later failure or second attempt shows up once what the sends posted has run.
        velmora::test::drainPostedEvents();
        // Restored before the checks, so that their own output goes to Qt Test again and not into
        // the list.
        qInstallMessageHandler(previous);
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].startsWith(QStringLiteral("[toast] تعذّر تهيئة الإشعارات: ")), qPrintable(logged[0]));
        // A service that cannot be set up is only logged; the handlers of the single toasts are
        // not called.
        QCOMPARE(failures, 0);
    }

    // Under the test-run marker nothing reaches the machine: no toasts, no wake lock.
    void inertUnderTheTestRunMarker()
    {
        // Fails at once when the marker is absent, before anything below could reach the machine.
        QVERIFY(qEnvironmentVariableIsSet("VELMORA_TEST_RUN"));
        auto notifier = createBrowserNotifier();
        QCOMPARE(notifier->permission(), QStringLiteral("unsupported"));
        QCOMPARE(notifier->requestPermission(), QStringLiteral("unsupported"));
        QVERIFY(!notifier->canRequestPermission());
        notifier->show("New order", "#12");

        PluginWakeLock lock;
        lock.enable();
        QVERIFY(!lock.isEnabled());
        lock.disable();

        test::TestRegistry registry;
        FakeAudio* audio = registry.registerService(std::make_unique<FakeAudio>());
        NoMemory memory;
        auto platform = realAlertPlatform(memory);
        // Compared by address: the platform refers to the caller's memory instead of copying it,
        // so memory must outlive platform.
        QCOMPARE(&platform->memory(), static_cast<AlertMemory*>(&memory));
        QCOMPARE(platform->notifier().permission(), QStringLiteral("unsupported"));
        // The sound is not inert under the marker. It plays through the registered service, which
        // is why a fake is registered before the platform is built.
        QVERIFY(platform->sound().play(AlertTone::newOrder));
        QCOMPARE(audio->plays.at(0).path, QStringLiteral("data/sounds/new_order.wav"));
        platform->wakeLock().enable();
    }

    void outsideATestRunTheRealNotifierIsBuilt()
    {
        // The marker is unset for this test, and only the type and the permission are looked at;
        // no toast is sent.
        test::ScopedEnv marker("VELMORA_TEST_RUN", std::nullopt);
        auto notifier = createBrowserNotifier();
        QVERIFY(dynamic_cast<WindowsNotifier*>(notifier.get()));
        QCOMPARE(notifier->permission(), QStringLiteral("granted"));
    }
};

// Gives the timers and awaited tasks an event loop without needing a display.
QTEST_GUILESS_MAIN(AlertPlatformTest)
#include "alert_platform_test.moc"
