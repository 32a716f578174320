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
        // What the program wrote is never taken for an unreadable file, with or without a byte
        // order mark and comments another editor may have added.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\xef\xbb\xbf; kept by hand\r\n" + written);
        file.close();
        check(SettingsPreferences(path));
        QVERIFY(QDir(m_dir.path()).entryList({"prefs.ini.unreadable-*"}).isEmpty());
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

    // A file that cannot be read is kept aside, untouched, and the preferences start afresh and
    // persist again, instead of holding every choice for one run only.
    void unreadableFileIsSetAsideAndReplaced_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("unclosed section") << QByteArray("[General\nvelmora.locale=fr\n");
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe", 5);
        QTest::newRow("key without value") << QByteArray("alert_volume\n");
    }
    void unreadableFileIsSetAsideAndReplaced()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.ini");
        const auto writeBroken = [&] {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        const auto setAside = [&] {
            return QDir(dir.path()).entryList({"prefs.ini.unreadable-*"}, QDir::Files, QDir::Name);
        };
        writeBroken();
        {
            SettingsPreferences prefs(path);
            QVERIFY(prefs.isAvailable());
            QVERIFY(!prefs.value("velmora.locale"));
            QVERIFY(prefs.setValue("velmora.locale", "en"));
        }
        QCOMPARE(setAside().size(), 1);
        QFile kept(dir.filePath(setAside().first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        QCOMPARE(SettingsPreferences(path).string("velmora.locale").value_or(QString()), QString("en"));

        // Broken again within the same second: the first copy stays as it was.
        writeBroken();
        QVERIFY(SettingsPreferences(path).isAvailable());
        QCOMPARE(setAside().size(), 2);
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
