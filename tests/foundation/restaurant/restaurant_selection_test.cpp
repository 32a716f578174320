/*
 * Drives RestaurantSelection over a settings file in a temporary folder, and checks when listeners
 * hear of a choice, when it is written and what a later open reads back. Two of the tests put
 * FlakyPreferences between the selection and the file to count or refuse writes. A restart is
 * played by ending a scope, which destroys the selection and its preferences, and then opening new
 * ones on the same path. Opening is asynchronous, so the tests go through openSelection, which
 * runs the event loop until the result is there.
 */
#include "tests/support/async_test.h"
#include "velmora_foundation/core/storage/settings_preferences.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::test;

namespace {

// Real preferences whose writes can be refused on demand, with a count of the writes asked for.
class FlakyPreferences final : public Preferences
{
public:
    // Keeps a reference, so the wrapped preferences must be declared first and outlive this
    // object.
    explicit FlakyPreferences(Preferences& inner) : m_inner(inner) {}
    bool refuseWrites = false;
    int writes = 0;

    bool isAvailable() const override { return m_inner.isAvailable(); }
    std::optional<QVariant> value(const QString& key) const override { return m_inner.value(key); }
    bool setValue(const QString& key, const QVariant& value) override
    {
        // Counted before the refusal is looked at, so a refused write counts as well; removals are
        // not counted.
        ++writes;
        return !refuseWrites && m_inner.setValue(key, value);
    }
    bool remove(const QString& key) override { return !refuseWrites && m_inner.remove(key); }

private:
    Preferences& m_inner;
};

// Gives null when the open takes longer than 15 seconds or ends without a value, so callers check
// the pointer before using it. The selection goes on writing to prefs after it is opened, so prefs
// must outlive it.
std::unique_ptr<RestaurantSelection> openSelection(Preferences& prefs)
{
    auto opened = start(RestaurantSelection::open(prefs));
    if (!QTest::qWaitFor([&] { return opened->done; }, 15000) || !opened->value)
        return nullptr;
    return std::move(*opened->value);
}

} // namespace

class RestaurantSelectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function, so no test sees what another one stored.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath("prefs.ini");
    }

    void selectNotifiesAtOnceThenStores()
    {
        {
            SettingsPreferences file(m_path);
            FlakyPreferences prefs(file);
            auto selection = openSelection(prefs);
            QVERIFY(selection);
            QVERIFY(!selection->id());

            std::optional<QString> seen;
            // Minus one means the listener never ran; a later 0 therefore proves that it ran, and
            // before the first write.
            int writesWhenNotified = -1;
            connect(selection.get(), &RestaurantSelection::changed, this, [&] {
                seen = selection->id();
                writesWhenNotified = prefs.writes;
            });
            QSignalSpy changed(selection.get(), &RestaurantSelection::changed);
            selection->select("org-7");
            QCOMPARE(changed.count(), 1);
            QCOMPARE(seen.value_or(QString()), QString("org-7"));
            QCOMPARE(writesWhenNotified, 0); // listeners never wait for storage
            QCOMPARE(prefs.writes, 1);

            // The same restaurant again: nothing happens, the home is not rebuilt.
            selection->select("org-7");
            QCOMPARE(changed.count(), 1);
            QCOMPARE(prefs.writes, 1);
        }
        // This new object on the same path must find org-7 in what the first run stored.
        SettingsPreferences restarted(m_path);
        auto next = openSelection(restarted);
        QVERIFY(next);
        QCOMPARE(next->id().value_or(QString()), QString("org-7"));
    }

    // After a failed store the choice holds for this run; the next start uses the stored one.
    void failedStoreHoldsForThisRunOnly()
    {
        {
            SettingsPreferences file(m_path);
            // The key has to be the one RestaurantSelection reads, or the open below would not
            // give org-1.
            QVERIFY(file.setValue("selected_restaurant_id", "org-1"));
        }
        {
            SettingsPreferences file(m_path);
            FlakyPreferences prefs(file);
            prefs.refuseWrites = true;
            auto selection = openSelection(prefs);
            QVERIFY(selection);
            QCOMPARE(selection->id().value_or(QString()), QString("org-1"));
            QSignalSpy changed(selection.get(), &RestaurantSelection::changed);
            selection->select("org-2");
            QCOMPARE(changed.count(), 1);
            QCOMPARE(selection->id().value_or(QString()), QString("org-2"));
        }
        // Read without the refusing wrapper: org-2 was never passed on to the file, so org-1 still
        // stands there.
        SettingsPreferences restarted(m_path);
        auto next = openSelection(restarted);
        QVERIFY(next);
        QCOMPARE(next->id().value_or(QString()), QString("org-1"));
    }

    void unreadablePreferencesGiveNoSelection()
    {
        QVERIFY(QDir().mkpath(m_path)); // a folder where the file should be
        SettingsPreferences prefs(m_path);
        auto selection = openSelection(prefs);
        QVERIFY(selection);
        QVERIFY(!selection->id());
        // With no usable file behind it, the selection must still hold the choice in memory.
        selection->select("org-3");
        QCOMPARE(selection->id().value_or(QString()), QString("org-3"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(RestaurantSelectionTest)
#include "restaurant_selection_test.moc"
