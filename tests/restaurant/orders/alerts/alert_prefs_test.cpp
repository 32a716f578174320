/*
 * Checks how AlertPrefs moves alert settings between memory and the preferences store. Loading
 * takes each stored value only if it passes its check and otherwise keeps the default, while the
 * setters run the other way: they adjust or refuse the argument, announce the change and then
 * write it. Most tests reduce the settings to one line of text and compare that, so a change that
 * leaks into another setting shows up too. The remaining tests cover the quiet hours, the policy
 * derived from the settings and the names under which tones are stored.
 */
#include "tests/support/memory_preferences.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Every setting in one comparable line: volume, tone, repeat, quiet on, from, to.
QString snapshot(const AlertPrefs& prefs)
{
    // A double is printed in its shortest form and a bool as 0 or 1, so volume 1.0 appears as "1"
    // and quiet hours switched off as "0".
    return QStringLiteral("%1 %2 %3 %4 %5-%6")
        .arg(prefs.volume())
        .arg(toName(prefs.newOrderTone()))
        .arg(prefs.repeatSeconds())
        .arg(prefs.quietEnabled())
        .arg(prefs.quietFrom(), prefs.quietTo());
}

// These values hold for a newly constructed AlertPrefs as well as after a load that found nothing
// usable. The setter tests never call load() on the object they change and still expect them.
const QString kDefaults = QStringLiteral("1 classic 12 0 23:00-07:00");

} // namespace

class AlertPrefsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadKeepsOnlyAcceptedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");

        // The empty key tells the test to insert nothing.
        QTest::newRow("nothing stored") << QString() << QVariant() << kDefaults;
        QTest::newRow("volume 0.5") << "alert_volume" << QVariant(0.5) << "0.5 classic 12 0 23:00-07:00";
        QTest::newRow("volume 0.2 bound") << "alert_volume" << QVariant(0.2) << "0.2 classic 12 0 23:00-07:00";
        // Loading drops a volume outside the range instead of clamping it: 0.1 gives the default
        // 1, whereas setVolume(0.1) gives 0.2.
        QTest::newRow("volume 0.1") << "alert_volume" << QVariant(0.1) << kDefaults;
        QTest::newRow("volume 1.5") << "alert_volume" << QVariant(1.5) << kDefaults;
        // An INI file hands numbers back as text, so text that parses as an accepted number has to
        // count.
        QTest::newRow("volume as ini text") << "alert_volume" << QVariant("0.4") << "0.4 classic 12 0 23:00-07:00";
        QTest::newRow("volume not a number") << "alert_volume" << QVariant("loud") << kDefaults;
        QTest::newRow("repeat 6") << "alert_repeat_seconds" << QVariant(6) << "1 classic 6 0 23:00-07:00";
        QTest::newRow("repeat 30 as text") << "alert_repeat_seconds" << QVariant("30") << "1 classic 30 0 23:00-07:00";
        // 15 lies between the accepted 12 and 20 and is still dropped, so repeat times come from a
        // fixed set and not from a range.
        QTest::newRow("repeat 15") << "alert_repeat_seconds" << QVariant(15) << kDefaults;
        QTest::newRow("tone horn") << "alert_new_order_tone" << QVariant("horn") << "1 horn 12 0 23:00-07:00";
        QTest::newRow("tone unknown") << "alert_new_order_tone" << QVariant("siren") << kDefaults;
        // Tone names are matched with their exact case: "bell" is a tone, "Bell" is not.
        QTest::newRow("tone wrong case") << "alert_new_order_tone" << QVariant("Bell") << kDefaults;
        QTest::newRow("quiet on") << "alert_quiet_enabled" << QVariant(true) << "1 classic 12 1 23:00-07:00";
        QTest::newRow("quiet on as ini text")
            << "alert_quiet_enabled" << QVariant("true") << "1 classic 12 1 23:00-07:00";
        QTest::newRow("from 22:30") << "alert_quiet_from" << QVariant("22:30") << "1 classic 12 0 22:30-07:00";
        // Times need two digits for the hour and two for the minute. A lenient parser would accept
        // 9:00, and the stored text would then no longer have one fixed form.
        QTest::newRow("from one-digit hour") << "alert_quiet_from" << QVariant("9:00") << kDefaults;
        QTest::newRow("from 24:00") << "alert_quiet_from" << QVariant("24:00") << kDefaults;
        QTest::newRow("to 06:15") << "alert_quiet_to" << QVariant("06:15") << "1 classic 12 0 23:00-06:15";
        QTest::newRow("to with seconds") << "alert_quiet_to" << QVariant("06:15:00") << kDefaults;
        // In a regular expression, $ also matches just before a final line feed, so a pattern
        // ending in it would let this value through. The check has to cover the whole text.
        QTest::newRow("from with a line end") << "alert_quiet_from" << QVariant("22:30\n") << kDefaults;
        QTest::newRow("to with a line end") << "alert_quiet_to" << QVariant("06:15\n") << kDefaults;
    }

    void loadKeepsOnlyAcceptedValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);

        MemoryPreferences store;
        if (!key.isEmpty())
            store.values.insert(key, stored);
        AlertPrefs prefs(store);
        // The spy has to be attached before load(), which notifies while it runs.
        QSignalSpy changed(&prefs, &AlertPrefs::changed);
        prefs.load();
        QCOMPARE(snapshot(prefs), expected);
        // One notification per load, whether the stored value was taken, refused or absent.
        QCOMPARE(changed.count(), 1);
        // A refused value is left in the store as it was; loading does not write a corrected one.
        QCOMPARE(store.writes, 0);
    }

    void unreadablePreferencesKeepDefaultsAndSettingsStillChange()
    {
        MemoryPreferences store;
        // Stored before the store is made unavailable: a 0.5 in the result would show that it had
        // been read after all.
        store.values.insert("alert_volume", 0.5);
        store.available = false;
        AlertPrefs prefs(store);
        QSignalSpy changed(&prefs, &AlertPrefs::changed);
        prefs.load();
        QCOMPARE(snapshot(prefs), kDefaults);

        // A write that fails is ignored: the value holds for this run.
        prefs.setVolume(0.6);
        prefs.setRepeat(20);
        QCOMPARE(snapshot(prefs), QStringLiteral("0.6 classic 20 0 23:00-07:00"));
        // One notification from load(), although it could read nothing, and one from each of the
        // two setters.
        QCOMPARE(changed.count(), 3);
    }

    void settersNotifyThenStore_data()
    {
        QTest::addColumn<int>("setter");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QVariantHash>("stored"); // empty: nothing stored and no notification

        // The positions 0 to 3 are what the switch in settersNotifyThenStore() expects, with
        // quietEnabled reaching its default branch. Reordering the names here means changing the
        // switch too.
        enum { volume, repeat, tone, quietEnabled };
        QTest::newRow("volume 0.5") << int(volume) << QVariant(0.5) << "0.5 classic 12 0 23:00-07:00"
                                    << QVariantHash{{"alert_volume", 0.5}};
        // The clamped value is stored, not the argument: 0.1 becomes 0.2 in memory and in the
        // store.
        QTest::newRow("volume 0.1 clamps")
            << int(volume) << QVariant(0.1) << "0.2 classic 12 0 23:00-07:00" << QVariantHash{{"alert_volume", 0.2}};
        // Clamping 3 gives 1.0, which is already the current volume, yet it is still announced and
        // stored. Only a refused argument leaves both out.
        QTest::newRow("volume 3 clamps") << int(volume) << QVariant(3.0) << kDefaults
                                         << QVariantHash{{"alert_volume", 1.0}};
        // NaN compares false with both bounds, so a plain clamp would pass it on. The expected
        // result is full volume.
        QTest::newRow("volume NaN") << int(volume) << QVariant(qQNaN()) << kDefaults
                                    << QVariantHash{{"alert_volume", 1.0}};
        QTest::newRow("repeat 20") << int(repeat) << QVariant(20) << "1 classic 20 0 23:00-07:00"
                                   << QVariantHash{{"alert_repeat_seconds", 20}};
        // Unlike volume, a repeat time is not moved to the nearest accepted value: 15 changes
        // nothing, sends no notification and writes nothing.
        QTest::newRow("repeat 15 refused") << int(repeat) << QVariant(15) << kDefaults << QVariantHash{};
        QTest::newRow("repeat 0 refused") << int(repeat) << QVariant(0) << kDefaults << QVariantHash{};
        // The tone travels through the row as an int but is stored by name, so the store does not
        // depend on the enum's numbering.
        QTest::newRow("tone marimba") << int(tone) << QVariant(int(NewOrderTone::marimba))
                                      << "1 marimba 12 0 23:00-07:00"
                                      << QVariantHash{{"alert_new_order_tone", "marimba"}};
        QTest::newRow("quiet on") << int(quietEnabled) << QVariant(true) << "1 classic 12 1 23:00-07:00"
                                  << QVariantHash{{"alert_quiet_enabled", true}};
    }

    void settersNotifyThenStore()
    {
        QFETCH(int, setter);
        QFETCH(QVariant, argument);
        QFETCH(QString, expected);
        QFETCH(QVariantHash, stored);

        MemoryPreferences store;
        AlertPrefs prefs(store);
        QString seenWhenNotified;
        bool storedBeforeNotified = false;
        // The slot runs inside the setter call, so it sees the moment of notification: the new
        // value must already be readable and the store must not have been written yet.
        connect(&prefs, &AlertPrefs::changed, this, [&] {
            seenWhenNotified = snapshot(prefs);
            storedBeforeNotified = store.writes > 0;
        });
        switch (setter) {
        case 0:
            prefs.setVolume(argument.toDouble());
            break;
        case 1:
            prefs.setRepeat(argument.toInt());
            break;
        case 2:
            prefs.setNewOrderTone(static_cast<NewOrderTone>(argument.toInt()));
            break;
        default:
            prefs.setQuietEnabled(argument.toBool());
        }
        QCOMPARE(snapshot(prefs), expected);
        // Comparing the whole store, not one key, also catches a setter that writes a setting it
        // was not asked to change.
        QCOMPARE(QVariantHash(store.values.begin(), store.values.end()), stored);
        // For a refused argument the slot never ran, so the captured text is still empty.
        QCOMPARE(seenWhenNotified, stored.isEmpty() ? QString() : expected);
        QVERIFY(!storedBeforeNotified);

        // What was stored reads back the same in the next home.
        AlertPrefs next(store);
        next.load();
        QCOMPARE(snapshot(next), expected);
    }

    void setQuietTakesValidBoundsAndStoresBoth_data()
    {
        QTest::addColumn<std::optional<QString>>("from");
        QTest::addColumn<std::optional<QString>>("to");
        QTest::addColumn<QString>("expected");

        QTest::newRow("both") << std::optional<QString>("22:00") << std::optional<QString>("06:30") << "22:00-06:30";
        // Each bound is judged on its own: the refused 9:00 leaves 23:00 in place while the valid
        // 10:00 is taken.
        QTest::newRow("one-digit from") << std::optional<QString>("9:00") << std::optional<QString>("10:00")
                                        << "23:00-10:00";
        // A missing bound is treated like an invalid one: the current value stays.
        QTest::newRow("only to") << std::optional<QString>() << std::optional<QString>("05:00") << "23:00-05:00";
        QTest::newRow("neither valid") << std::optional<QString>("25:00") << std::optional<QString>("07:60")
                                       << "23:00-07:00";
    }

    void setQuietTakesValidBoundsAndStoresBoth()
    {
        QFETCH(std::optional<QString>, from);
        QFETCH(std::optional<QString>, to);
        QFETCH(QString, expected);

        MemoryPreferences store;
        AlertPrefs prefs(store);
        QSignalSpy changed(&prefs, &AlertPrefs::changed);
        prefs.setQuiet(from, to);
        QCOMPARE(prefs.quietFrom() + "-" + prefs.quietTo(), expected);
        // One notification covers both bounds, and it is sent even when neither argument was
        // valid.
        QCOMPARE(changed.count(), 1);
        // Both keys are written each time, including a bound that kept its old value. With only
        // "to" given as 05:00, the store ends up holding 23:00 and 05:00.
        QCOMPARE(store.writes, 2);
        QCOMPARE(store.values.value("alert_quiet_from").toString() + "-" +
                     store.values.value("alert_quiet_to").toString(),
                 expected);
    }

    // Quiet time includes its start and excludes its end. When from is later than to, it runs over
    // midnight: with 23:00-07:00, 23:00, 00:00 and 06:59:59 are quiet, while 07:00 and 22:59 are
    // not.
    void isQuiet_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("quiet");

        QTest::newRow("overnight from") << "23:00"
                                        << "07:00" << QTime(23, 0) << true;
        QTest::newRow("overnight midnight") << "23:00"
                                            << "07:00" << QTime(0, 0) << true;
        QTest::newRow("overnight 06:59:59") << "23:00"
                                            << "07:00" << QTime(6, 59, 59) << true;
        QTest::newRow("overnight to") << "23:00"
                                      << "07:00" << QTime(7, 0) << false;
        QTest::newRow("overnight 22:59") << "23:00"
                                         << "07:00" << QTime(22, 59) << false;
        QTest::newRow("day from") << "13:00"
                                  << "15:00" << QTime(13, 0) << true;
        QTest::newRow("day 14:59") << "13:00"
                                   << "15:00" << QTime(14, 59) << true;
        QTest::newRow("day to") << "13:00"
                                << "15:00" << QTime(15, 0) << false;
        QTest::newRow("day before") << "13:00"
                                    << "15:00" << QTime(12, 59) << false;
        // Equal bounds mean an empty span and not a whole day, so even 08:00 itself is not quiet.
        QTest::newRow("equal bounds") << "08:00"
                                      << "08:00" << QTime(8, 0) << false;
    }

    void isQuiet()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QTime, time);
        QFETCH(bool, quiet);

        MemoryPreferences store;
        AlertPrefs prefs(store);
        prefs.setQuiet(from, to);
        // Checked before switching on, also for times inside the span, to show that the bounds
        // alone silence nothing.
        QVERIFY(!prefs.isQuiet(time)); // quiet hours are off by default
        prefs.setQuietEnabled(true);
        QCOMPARE(prefs.isQuiet(time), quiet);
    }

    void policyFollowsRepeat()
    {
        MemoryPreferences store;
        AlertPrefs prefs(store);
        // Only the first duration comes from the settings, here the default repeat of 12 s. The
        // 120 s and 60 s stay the same when the repeat time changes to 6 s below.
        QCOMPARE(prefs.applyTo(),
                 (AlertPolicy{std::chrono::seconds(12), std::chrono::seconds(120), std::chrono::seconds(60)}));
        prefs.setRepeat(6);
        QCOMPARE(prefs.applyTo().repeat, std::chrono::seconds(6));
        QCOMPARE(prefs.applyTo().window, std::chrono::seconds(120));
        QCOMPARE(prefs.applyTo().reminderEvery, std::chrono::seconds(60));
    }

    void toneNames()
    {
        QStringList names;
        for (const NewOrderTone tone : allNewOrderTones()) {
            names << toName(tone);
            // The two conversions must undo each other for each tone, otherwise a stored choice
            // would load as a different one.
            QCOMPARE(newOrderToneFromName(toName(tone)), tone);
        }
        // These names are what the store holds. Renaming one would make settings already saved
        // under the old name fall back to classic.
        QCOMPARE(names, QStringList({"classic", "bell", "chime", "marimba", "pulse", "horn"}));
        QCOMPARE(newOrderToneFromName(u""), NewOrderTone::classic);
        QCOMPARE(newOrderToneFromName(u"gong"), NewOrderTone::classic);
    }
};

// AlertPrefs is tested without any window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(AlertPrefsTest)
#include "alert_prefs_test.moc"
