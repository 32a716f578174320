/*
 * Drives PrefsAlertMemory through opening, recording, muting and reopening, using an in-memory
 * preferences store and a clock that moves only when told to. The store is what one memory hands
 * to the next: a memory writes its entries as JSON text under alert_memory_v1, and a second one
 * opened on the same store reads them back, which stands for a restart. Saves are deferred, so a
 * test must either let the event loop turn or destroy the memory before it looks at the stored
 * text.
 */
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "velmora_restaurant/orders/data/prefs_alert_memory.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

constexpr qint64 kHourMs = 3'600'000;

// Opening is asynchronous, so this polls the started operation for up to 15 seconds. It returns
// null on a timeout or when no value came back, which is why callers check the pointer before
// using it.
std::unique_ptr<PrefsAlertMemory> openMemory(Preferences& prefs, const Clock& clock)
{
    auto opened = start(PrefsAlertMemory::open(prefs, clock));
    // qWaitFor runs the event loop between checks, and the value is looked at only once done is
    // set.
    if (!QTest::qWaitFor([&] { return opened->done; }, 15000) || !opened->value)
        return nullptr;
    return std::move(*opened->value);
}

// Keeps the order of entries(), so comparing this text checks order as well as content. A muted
// o-1 after an unmuted o-9 gives "o-9 o-1!".
QString ids(const PrefsAlertMemory& memory)
{
    QStringList list;
    for (const auto& entry : memory.entries())
        list << entry.orderId + (entry.muted ? "!" : "");
    return list.join(' ');
}

} // namespace

class AlertMemoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordsAndSurvivesReopen()
    {
        MemoryPreferences store;
        ManualClock clock;
        const qint64 t0 = clock.nowMs();
        {
            // Leaving this block destroys the memory, which writes the pending save without an
            // event loop turn. The comparison after the block relies on that.
            auto memory = openMemory(store, clock);
            QVERIFY(memory);
            QVERIFY(memory->entries().isEmpty());
            memory->markNotified("o-9");
            clock.advanceMs(1000);
            memory->markNotified("o-1");
            memory->markNotified("o-9"); // already known: keeps its time
            // Muting a known id changes only its flag: the stored time stays t0 + 1000.
            memory->mute("o-1");
            clock.advanceMs(1000);
            memory->mute("o-5"); // unknown: recorded now, muted
            QVERIFY(memory->contains("o-9") && !memory->isMuted("o-9"));
            QVERIFY(memory->isMuted("o-1") && memory->isMuted("o-5"));
            QVERIFY(!memory->contains("o-2") && !memory->isMuted("o-2"));
        }
        // The stored form: ids in the order recorded, times in epoch milliseconds.
        QCOMPARE(store.values.value("alert_memory_v1").toString(),
                 QStringLiteral("{\"o-9\":{\"at\":%1,\"muted\":false},\"o-1\":{\"at\":%2,\"muted\":true},"
                                "\"o-5\":{\"at\":%3,\"muted\":true}}")
                     .arg(t0)
                     .arg(t0 + 1000)
                     .arg(t0 + 2000));

        // The oldest entry, o-9, is now 23 h and 2 s old, still within the one-day limit.
        clock.advanceMs(23 * kHourMs);
        auto reopened = openMemory(store, clock);
        QVERIFY(reopened);
        // Sorting by id would give o-1 o-5 o-9, so this text shows that the order of recording
        // survives the reopen.
        QCOMPARE(ids(*reopened), QStringLiteral("o-9 o-1! o-5!"));
    }

    void openDropsEntriesOlderThanOneDay_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("kept");
        QTest::newRow("23 h") << 23 * kHourMs << true;
        // The limit is inclusive: an age of 86'400'000 ms is kept and one more millisecond drops
        // the entry.
        QTest::newRow("exactly 24 h") << 24 * kHourMs << true;
        QTest::newRow("24 h + 1 ms") << 24 * kHourMs + 1 << false;
        QTest::newRow("25 h") << 25 * kHourMs << false;
        // A negative age puts the stored time one hour after the clock, as happens when the clock
        // has been set back.
        QTest::newRow("recorded ahead of the clock") << -kHourMs << true;
    }

    void openDropsEntriesOlderThanOneDay()
    {
        QFETCH(qint64, ageMs);
        QFETCH(bool, kept);
        ManualClock clock;
        MemoryPreferences store;
        const QJsonObject entries{
            {"old", QJsonObject{{"at", double(clock.nowMs() - ageMs)}, {"muted", true}}},
            {"new", QJsonObject{{"at", double(clock.nowMs())}, {"muted", "yes"}}}, // only JSON true mutes
        };
        store.values.insert("alert_memory_v1", QJsonDocument(entries).toJson());
        auto memory = openMemory(store, clock);
        QVERIFY(memory);
        QCOMPARE(memory->contains("old"), kept);
        QCOMPARE(memory->isMuted("old"), kept);
        QVERIFY(memory->contains("new") && !memory->isMuted("new"));
        QCOMPARE(store.writes, 0); // opening only reads
    }

    void unreadableMemoryStartsEmpty_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("not JSON") << QVariant("{not json");
        QTest::newRow("a list") << QVariant("[1,2]");
        // Entry a is well formed, but the number in b is enough to have the whole text reported as
        // damaged.
        QTest::newRow("entry not an object") << QVariant("{\"a\":{\"at\":1,\"muted\":true},\"b\":5}");
        QTest::newRow("at missing") << QVariant("{\"a\":{\"muted\":true}}");
        QTest::newRow("at a text") << QVariant("{\"a\":{\"at\":\"1765713600000\"}}");
        // 1e300 does not fit in a qint64, so the range has to be checked before the number is
        // converted.
        QTest::newRow("at out of range") << QVariant("{\"a\":{\"at\":1e300}}");
        QTest::newRow("not a text") << QVariant(42);
    }

    void unreadableMemoryStartsEmpty()
    {
        QFETCH(QVariant, stored);
        ManualClock clock;
        MemoryPreferences store;
        store.values.insert("alert_memory_v1", stored);
        // Must be set before opening. It also makes the test fail if the message never comes, so
        // each row proves that the damage was reported with some detail after the colon.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[alert\\] ذاكرة التنبيهات تالفة وستُعاد: .+"));
        auto memory = openMemory(store, clock);
        QVERIFY(memory);
        QVERIFY(memory->entries().isEmpty());

        // The next save replaces the damaged text.
        memory->markNotified("o-1");
        auto saved = [&] {
            return QJsonDocument::fromJson(store.values.value("alert_memory_v1").toByteArray()).object().keys();
        };
        // The save waits for the event loop, so the stored keys are read again until o-1 appears.
        QTRY_COMPARE(saved(), QStringList{"o-1"});
    }

    void unusablePreferencesGiveAWorkingEmptyMemory()
    {
        ManualClock clock;
        MemoryPreferences store;
        store.values.insert("alert_memory_v1", "{\"a\":{\"at\":1,\"muted\":true}}");
        store.available = false;
        auto memory = openMemory(store, clock);
        QVERIFY(memory);
        QVERIFY(memory->entries().isEmpty());
        // Saves fail silently; the run still remembers.
        memory->markNotified("o-1");
        memory->mute("o-2");
        QVERIFY(memory->contains("o-1") && memory->isMuted("o-2"));
    }

    // A poll that brings many orders at once writes the memory once, at the next turn of the event
    // loop; a memory closed before then still keeps what it was told.
    void changesOfOneTurnAreSavedOnce()
    {
        ManualClock clock;
        MemoryPreferences store;
        auto memory = openMemory(store, clock);
        QVERIFY(memory);
        const int before = store.writes;
        for (int i = 0; i < 500; ++i)
            memory->markNotified(QStringLiteral("o-%1").arg(i));
        memory->mute("o-7");
        memory->markNotified("o-7"); // known: nothing to save
        QCOMPARE(store.writes, before);
        QTRY_COMPARE(store.writes, before + 1);
        // The wait above ends at the first write. This extra turn gives a second queued save the
        // chance to run before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(store.writes, before + 1);
        auto reopened = openMemory(store, clock);
        QVERIFY(reopened);
        // All recorded in the same millisecond: their order is not kept, only they are.
        auto sorted = [](QList<PrefsAlertMemory::Entry> entries) {
            // Both lists are sorted by id, since 500 entries with equal times have no defined
            // order between them.
            std::sort(entries.begin(), entries.end(),
                      [](const auto& a, const auto& b) { return a.orderId < b.orderId; });
            return entries;
        };
        QCOMPARE(sorted(reopened->entries()), sorted(memory->entries()));

        memory->mute("o-1");
        // Destroying the memory while the mute is still pending must write it at once, so the
        // count rises without an event loop turn.
        memory.reset();
        QCOMPARE(store.writes, before + 2);
        reopened = openMemory(store, clock);
        QVERIFY(reopened && reopened->isMuted("o-1"));
    }

    void idsAreEscapedInTheStoredText()
    {
        ManualClock clock;
        MemoryPreferences store;
        auto memory = openMemory(store, clock);
        QVERIFY(memory);
        // Quote, backslash and line feed need escaping in JSON, and the Arabic letters check that
        // text outside ASCII survives the round trip.
        const QString odd = QStringLiteral("a\"b\\c\nطلب");
        memory->mute(odd);
        memory.reset();
        auto reopened = openMemory(store, clock);
        QVERIFY(reopened);
        QVERIFY(reopened->isMuted(odd));
    }
};

// Provides a QCoreApplication, whose event loop the deferred saves need, without requiring a
// display.
QTEST_GUILESS_MAIN(AlertMemoryTest)
#include "alert_memory_test.moc"
