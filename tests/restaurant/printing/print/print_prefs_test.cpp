/*
 * Checks how two groups of print settings are read from and written to a key-value store held in
 * memory. The load tests are tables: a row fills the store, one load runs, and a one-line snapshot
 * and the number of change signals are compared. The setter tests hand the store over at
 * construction and then look at its values and its write count. Together they fix the rules for
 * bad values, refused widths, failed writes and the order of signal and write.
 */
#include "tests/support/memory_preferences.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Every receipt setting in one comparable line: auto print, width, printer ("-" for none).
QString snapshot(const ReceiptPrefs& prefs)
{
    // arg() shows a bool as 1 or 0, so auto print on, 58 mm and no printer read "1 58 -".
    return QStringLiteral("%1 %2 %3").arg(prefs.autoPrint()).arg(prefs.widthMm()).arg(prefs.printer().value_or("-"));
}

// The fields stand in the order in which the load reads them, so a load that stops early shows as
// zeros at the end, as in "1 0 0".
QString snapshot(const PosPrintPrefs& prefs)
{
    return QStringLiteral("%1 %2 %3").arg(prefs.autoKitchen()).arg(prefs.autoReceipt()).arg(prefs.kdsAutoPrint());
}

using Stored = QHash<QString, QVariant>;

} // namespace

class PrintPrefsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void receiptLoad_data()
    {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("notifications");

        QTest::newRow("fresh computer") << Stored{} << "0 80 -" << 1;
        QTest::newRow("all stored") << Stored{{"receipt_auto_print", true},
                                              {"receipt_width_mm", 58},
                                              {"receipt_printer", "XP-80C"}}
                                    << "1 58 XP-80C" << 1;
        // Settings kept in an INI file come back as text, so "true" and "58" must count as a
        // boolean and a number.
        QTest::newRow("ini texts") << Stored{{"receipt_auto_print", "true"}, {"receipt_width_mm", "58"}} << "1 58 -"
                                   << 1;
        // A number that is no supported width is replaced by 80 but does not end the load: the
        // signal still comes, unlike in the rows with a wrong type below.
        QTest::newRow("width 72 reads as 80") << Stored{{"receipt_width_mm", 72}} << "0 80 -" << 1;
        QTest::newRow("empty printer is none") << Stored{{"receipt_printer", ""}} << "0 80 -" << 1;
        // A value of another type ends the load where it stands, silently.
        QTest::newRow("auto print not a boolean")
            << Stored{{"receipt_auto_print", "often"}, {"receipt_width_mm", 58}} << "0 80 -" << 0;
        // Auto print is read before the width and keeps its 1. The printer comes after it and is
        // not reached, hence "-" although "P" is stored.
        QTest::newRow("width not a number")
            << Stored{{"receipt_auto_print", true}, {"receipt_width_mm", "wide"}, {"receipt_printer", "P"}} << "1 80 -"
            << 0;
        QTest::newRow("printer of another type")
            << Stored{{"receipt_width_mm", 58}, {"receipt_printer", QVariant(QStringList{"a", "b"})}} << "0 58 -" << 0;
    }

    void receiptLoad()
    {
        QFETCH(Stored, stored);
        QFETCH(QString, expected);
        QFETCH(int, notifications);

        MemoryPreferences store;
        store.values = stored;
        ReceiptPrefs prefs;
        QSignalSpy changed(&prefs, &ReceiptPrefs::changed);
        prefs.load(store);
        QCOMPARE(snapshot(prefs), expected);
        QCOMPARE(changed.count(), notifications);
    }

    void receiptLoadFromUnavailableStoreKeepsValues()
    {
        MemoryPreferences store;
        ReceiptPrefs prefs{&store};
        prefs.setWidth(58);
        store.available = false;
        // Created after setWidth(), so the count below covers the load alone.
        QSignalSpy changed(&prefs, &ReceiptPrefs::changed);
        prefs.load();
        QCOMPARE(snapshot(prefs), QStringLiteral("0 58 -"));
        QCOMPARE(changed.count(), 0);
    }

    void receiptSettersStoreAndRoundTrip()
    {
        MemoryPreferences store;
        ReceiptPrefs prefs{&store};
        QSignalSpy changed(&prefs, &ReceiptPrefs::changed);

        prefs.setAutoPrint(true);
        prefs.setWidth(58);
        prefs.setPrinter(QStringLiteral("Cuisine"));
        // One signal from each of the three setters.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(store.values.value("receipt_auto_print"), QVariant(true));
        QCOMPARE(store.values.value("receipt_width_mm"), QVariant(58));
        QCOMPARE(store.values.value("receipt_printer"), QVariant("Cuisine"));

        ReceiptPrefs next;
        next.load(store);
        QCOMPARE(snapshot(next), QStringLiteral("1 58 Cuisine"));

        // The ask-every-time choice removes the key; it is not stored as an empty name.
        prefs.setPrinter(QString());
        QVERIFY(!prefs.printer());
        QVERIFY(!store.values.contains("receipt_printer"));
        // Without an argument, load() reads the store given to the earlier load(store) again; the
        // removed key then turns the printer back into none.
        next.load();
        QCOMPARE(snapshot(next), QStringLiteral("1 58 -"));
    }

    void receiptRefusedWidthChangesNothing()
    {
        MemoryPreferences store;
        ReceiptPrefs prefs{&store};
        QSignalSpy changed(&prefs, &ReceiptPrefs::changed);
        // setWidth() is stricter than the load: 72 is refused here, while a stored 72 reads as 80.
        // A refusal neither signals nor writes.
        for (int mm : {72, 0, -80, 81})
            prefs.setWidth(mm);
        QCOMPARE(prefs.widthMm(), 80);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(store.writes, 0);
    }

    // The new value stays in memory even though the store refuses the write, for both settings
    // classes.
    void failedWriteStillHoldsForTheRun()
    {
        MemoryPreferences store;
        store.failWrites = true;
        ReceiptPrefs prefs{&store};
        prefs.setPrinter(QStringLiteral("Bar"));
        QCOMPARE(prefs.printer().value_or(QString()), QStringLiteral("Bar"));
        PosPrintPrefs pos{&store};
        pos.setAutoReceipt(true);
        QVERIFY(pos.autoReceipt());
    }

    void posLoad_data()
    {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("notifications");

        QTest::newRow("fresh computer") << Stored{} << "0 0 0" << 1;
        QTest::newRow("all on") << Stored{{"pos_auto_kitchen", true},
                                          {"pos_auto_receipt", true},
                                          {"kds_auto_print", "true"}}
                                << "1 1 1" << 1;
        // QVariant could turn the integer 1 into true, but the load does not accept it: it stops
        // there, so the third value is not read either.
        QTest::newRow("second not a boolean")
            << Stored{{"pos_auto_kitchen", true}, {"pos_auto_receipt", 1}, {"kds_auto_print", true}} << "1 0 0" << 0;
    }

    void posLoad()
    {
        QFETCH(Stored, stored);
        QFETCH(QString, expected);
        QFETCH(int, notifications);

        MemoryPreferences store;
        store.values = stored;
        PosPrintPrefs prefs;
        QSignalSpy changed(&prefs, &PosPrintPrefs::changed);
        prefs.load(store);
        QCOMPARE(snapshot(prefs), expected);
        QCOMPARE(changed.count(), notifications);
    }

    void posSetterNotifiesBeforeWriting()
    {
        MemoryPreferences store;
        PosPrintPrefs prefs{&store};
        QStringList seen;
        // Records the write count at the moment of the signal. The first setter signals at 0 and
        // then writes, so the second one sees 1. A write before the signal would shift these
        // numbers by one; the third write shows only in the stored values.
        connect(&prefs, &PosPrintPrefs::changed, this,
                [&] { seen << QStringLiteral("%1 writes=%2").arg(snapshot(prefs)).arg(store.writes); });
        prefs.setAutoKitchen(true);
        prefs.setAutoReceipt(true);
        prefs.setKdsAutoPrint(true);
        QCOMPARE(seen, (QStringList{"1 0 0 writes=0", "1 1 0 writes=1", "1 1 1 writes=2"}));
        QCOMPARE(store.values,
                 (Stored{{"pos_auto_kitchen", true}, {"pos_auto_receipt", true}, {"kds_auto_print", true}}));
    }
};

// Nothing here needs windows or fonts, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(PrintPrefsTest)
#include "print_prefs_test.moc"
