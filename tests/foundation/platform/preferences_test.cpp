#include "velmora_foundation/core/storage/settings_preferences.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

class PreferencesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }

    // The INI file keeps no types: every typed getter reads the text form back, both from the
    // values in memory and from the file after a restart.
    void typedValuesSurviveTheFile()
    {
        const QString path = m_dir.filePath("prefs.ini");
        {
            SettingsPreferences prefs(path);
            QVERIFY(prefs.isAvailable());
            QVERIFY(prefs.setValue("velmora.locale", "fr"));
            QVERIFY(prefs.setValue("alert_volume", 0.35));
            QVERIFY(prefs.setValue("alert_repeat_seconds", 12));
            QVERIFY(prefs.setValue("alert_quiet_enabled", true));
            QVERIFY(prefs.setValue("selected_restaurant_id", "0042"));
            check(prefs);
        }
        SettingsPreferences reopened(path);
        check(reopened);
    }

    void wrongTypesAndMissingKeysGiveNone()
    {
        SettingsPreferences prefs(m_dir.filePath("types.ini"));
        QVERIFY(prefs.setValue("word", "loud"));
        QVERIFY(prefs.setValue("fraction", 2.5));
        QVERIFY(prefs.setValue("one", 1));
        QVERIFY(!prefs.integer("word"));
        QVERIFY(!prefs.number("word"));
        QVERIFY(!prefs.boolean("word"));
        QVERIFY(!prefs.integer("fraction"));
        QVERIFY(!prefs.boolean("one"));
        QVERIFY(!prefs.string("missing"));
        QVERIFY(!prefs.value("missing"));

        QVERIFY(prefs.remove("word"));
        QVERIFY(!prefs.string("word"));
    }

    void valuesReachTheFileWithoutBeingAsked()
    {
        const QString path = m_dir.filePath("behind.ini");
        SettingsPreferences prefs(path);
        QVERIFY(prefs.setValue("update_dismissed_version", "1.4.0"));
        const auto fileText = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QTRY_VERIFY(fileText().contains("update_dismissed_version=1.4.0"));
    }

    // A place where no file can be kept (here a folder in its way): unavailable, writes refused.
    void unusableFileIsUnavailable()
    {
        const QString path = m_dir.filePath("taken");
        QVERIFY(QDir().mkpath(path));
        SettingsPreferences prefs(path);
        QVERIFY(!prefs.isAvailable());
        QVERIFY(!prefs.setValue("velmora.locale", "en"));
        QVERIFY(!prefs.string("velmora.locale"));
    }

private:
    static void check(const Preferences& prefs)
    {
        QCOMPARE(prefs.string("velmora.locale").value_or(QString()), QString("fr"));
        QCOMPARE(prefs.number("alert_volume").value_or(-1), 0.35);
        QCOMPARE(prefs.integer("alert_repeat_seconds").value_or(-1), 12);
        QCOMPARE(prefs.number("alert_repeat_seconds").value_or(-1), 12.0);
        QVERIFY(prefs.boolean("alert_quiet_enabled") == true);
        // An id that looks like a number keeps its text.
        QCOMPARE(prefs.string("selected_restaurant_id").value_or(QString()), QString("0042"));
    }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(PreferencesTest)
#include "preferences_test.moc"
