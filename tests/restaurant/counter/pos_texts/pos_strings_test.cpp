/*
 * Checks the wording the restaurant screens and tickets show in Arabic, French and English. Two
 * sweeps go over whole text tables and compare rows within and across them, while the data-driven
 * tests look up single keys through the strings objects and compare the finished sentence,
 * invisible direction marks included. A strings object is built from a language code inside each
 * check, so the tests share nothing but the two mark constants and can run in any order.
 */
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_restaurant/counter/l10n/pos_counts.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_counts.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/printing/l10n/ticket_strings.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"

#include "tests/support/text_table_check.h"

#include <QSet>
#include <QtTest>

#include <stdexcept>

using namespace velmora;

namespace {

// U+2066 (left-to-right isolate) and U+2069 (pop directional isolate) are invisible, so the
// expected texts splice them in by name. Between them a number keeps its own reading order inside
// a right-to-left sentence, without disturbing the words around it.
const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");

} // namespace

class PosStringsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each whole table: distinct keys, a text in every column, and the same placeholders in the
    // three languages (a translation that drops or renames one would print a raw "{n}").
    void everyKeyHasThreeTextsWithTheSamePlaceholders()
    {
        test::verifyTextTable(PosStrings::table());
        test::verifyTextTable(KitchenStrings::table());
        test::verifyTextTable(TableBoardStrings::table());
        test::verifyTextTable(TicketStrings::table());
        test::verifyTextTable(actionFailTexts());
        // The count words are passed one by one rather than as a table, so the sweeps above do not
        // reach them: one left out of this list is not checked here.
        test::verifyCountWords({pos_counts::resumeSkipped, pos_counts::syncPending, pos_counts::syncOthers,
                                pos_counts::queueUnread, pos_counts::openTabs, kitchen_counts::loadMeals,
                                tables_texts::seats});
    }

    // Each feature's table holds its own row of a key the others show too (a table label, a station,
    // a payment method): the rows say the same in the three languages, so that the counter, the
    // kitchen, the board and the paper name one thing alike. A table's own row also hides the
    // failures' text of the same key, so none may hold one of those.
    void aKeyInSeveralTablesReadsAlikeInEach()
    {
        // The failures' texts stay out of this list because the loop below requires that no row
        // here shares a key with them.
        const std::span<const KeyedText> tables[] = {PosStrings::table(), KitchenStrings::table(),
                                                     TableBoardStrings::table(), TicketStrings::table()};
        for (const auto& table : tables) {
            for (const KeyedText& row : table) {
                QVERIFY2(!findText(actionFailTexts(), row.key), qPrintable(row.key.toString()));
                // Each pair of tables is met from both sides, and a table also meets itself, which
                // makes no difference to the result.
                for (const auto& other : tables) {
                    const UiText* same = findText(other, row.key);
                    // A key that only one table holds has nothing to agree with.
                    if (!same)
                        continue;
                    for (const QString code : {QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")})
                        QVERIFY2(same->pick(code) == row.text.pick(code), qPrintable(row.key.toString()));
                }
            }
        }
    }

    // The kitchen's and the table board's tables read their own texts, then the failures' beneath,
    // by the same rules as the counter's.
    void kitchenAndBoardTablesRead_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        // Both kinds of strings object take the same argument type, so one column serves the
        // kitchen rows and the board rows.
        QTest::addColumn<PosStrings::Args>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kitchen's own") << "kitchen"
                                       << "col_new" << PosStrings::Args{} << QStringLiteral("New");
        // Only the value goes between the marks: "3" is wrapped, while " min" belongs to the text
        // and stays outside.
        QTest::newRow("kitchen's own filled") << "kitchen"
                                              << "suggested_prep" << PosStrings::Args{{"n", "3"}}
                                              << QStringLiteral("Suggested prep ") + lri + "3" + pdi + " min";
        QTest::newRow("kitchen's station") << "kitchen"
                                           << "station_HOT" << PosStrings::Args{} << QStringLiteral("Hot kitchen");
        QTest::newRow("board's own") << "tables"
                                     << "tb_title" << PosStrings::Args{} << QStringLiteral("Table orders");
        QTest::newRow("board's table label")
            << "tables"
            << "table_n" << PosStrings::Args{{"t", "4"}} << QStringLiteral("Table ") + lri + "4" + pdi;
        // Wrapping is decided for each value, not for the whole text: "5" is all digits and gets
        // the marks, "Karim" goes in bare.
        QTest::newRow("board's two values")
            << "tables"
            << "origin_staff" << PosStrings::Args{{"t", "5"}, {"n", "Karim"}}
            << QStringLiteral("Order from table ") + lri + "5" + pdi + QStringLiteral(", placed by: Karim");
        // The board has no row of its own for this key, as the sweep over shared keys requires, so
        // the answer has to come from the failures' texts.
        QTest::newRow("failure beneath") << "tables"
                                         << "err_network" << PosStrings::Args{}
                                         << QStringLiteral("No connection to the server");
        QTest::newRow("unknown key is itself") << "tables"
                                               << "no_such_key" << PosStrings::Args{} << QStringLiteral("no_such_key");
    }

    void kitchenAndBoardTablesRead()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(PosStrings::Args, args);
        QFETCH(QString, expected);
        const QString en = QStringLiteral("en");
        // Any table name other than "kitchen" selects the board, so a misspelt name in a row would
        // quietly test the board's strings.
        QCOMPARE(table == u"kitchen" ? KitchenStrings{en}(key, args) : TableBoardStrings{en}(key, args), expected);
    }

    void columnFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ar") << "ar" << QStringLiteral("تخفيض");
        // Arabic is the fallback column: a language without a column and an empty code both end
        // there.
        QTest::newRow("unknown") << "de" << QStringLiteral("تخفيض");
        QTest::newRow("empty") << "" << QStringLiteral("تخفيض");
        QTest::newRow("fr") << "fr" << QStringLiteral("Remise");
        QTest::newRow("en") << "en" << QStringLiteral("Discount");
    }

    void columnFollowsTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(PosStrings{code}(u"discount"), expected);
    }

    void fillsPlaceholders_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<PosStrings::Args>("args");
        QTest::addColumn<QString>("expected");
        // The "#" is taken into the isolate along with the number, after a left-to-right mark
        // (U+200E). For n = 12 the sequence is U+2066, U+200E, "#12", U+2069, so the sign cannot
        // drift to the other side of the digits.
        QTest::newRow("hash number isolated together")
            << "en"
            << "order_n" << PosStrings::Args{{"n", "12"}} << QStringLiteral("Order ") + lri + "\u200E#12" + pdi;
        // The same sequence follows the Arabic word. The literal is in logical order, which an
        // editor may display differently.
        QTest::newRow("arabic hash number")
            << "ar"
            << "order_n" << PosStrings::Args{{"n", "12"}} << QStringLiteral("الطلب ") + lri + "\u200E#12" + pdi;
        QTest::newRow("digits isolated") << "en"
                                         << "table_n" << PosStrings::Args{{"t", "12"}}
                                         << QStringLiteral("Table ") + lri + "12" + pdi;
        QTest::newRow("zero is digits") << "en"
                                        << "table_n" << PosStrings::Args{{"t", "0"}}
                                        << QStringLiteral("Table ") + lri + "0" + pdi;
        // One letter is enough to leave the whole value without marks.
        QTest::newRow("label with a letter")
            << "en"
            << "table_n" << PosStrings::Args{{"t", "A3"}} << QStringLiteral("Table A3");
        // Only the digits 0 to 9 count here. QChar::isDigit also accepts Arabic-Indic digits, so a
        // check built on it would wrap this value and fail the row.
        QTest::newRow("arabic-indic digits plain")
            << "en"
            << "table_n" << PosStrings::Args{{"t", QStringLiteral("١٢")}} << QStringLiteral("Table ١٢");
        // An empty value still replaces its placeholder, leaving the trailing space and no empty
        // pair of marks. A value that is not given at all leaves the placeholder standing, as the
        // "missing value kept" row shows.
        QTest::newRow("empty value plain") << "en"
                                           << "table_n" << PosStrings::Args{{"t", ""}} << QStringLiteral("Table ");
        QTest::newRow("formatted amount unchanged")
            << "en"
            << "change_due" << PosStrings::Args{{"a", QStringLiteral("1 500,50 DA")}}
            << QStringLiteral("Change due: 1 500,50 DA");
        // {h} gets no value and stays readable in the sentence, while {e} and {t} are filled
        // around it.
        QTest::newRow("missing value kept") << "en"
                                            << "sync_stuck" << PosStrings::Args{{"e", "x"}, {"t", "y"}}
                                            << QStringLiteral("Still not sent since {h}: x — y");
        QTest::newRow("unknown key is itself") << "fr"
                                               << "no_such_key" << PosStrings::Args{} << QStringLiteral("no_such_key");
    }

    void fillsPlaceholders()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(PosStrings::Args, args);
        QFETCH(QString, expected);
        QCOMPARE(PosStrings{code}(key, args), expected);
    }

    // plain() fills placeholders as the call operator does but adds neither isolates nor the mark
    // before "#", so the results compare equal to ordinary literals.
    void plainTextCarriesNoMarks()
    {
        QCOMPARE(PosStrings{"en"}.plain(u"guest_n", {{"n", "2"}}), QStringLiteral("Guest 2"));
        QCOMPARE(PosStrings{"fr"}.plain(u"order_n", {{"n", "7"}}), QStringLiteral("Commande #7"));
        // Here the two ways of reading part: plain() throws on an unknown key, where the call
        // operator returns the key itself.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, PosStrings{"en"}.plain(u"no_such_key"));
        QCOMPARE(TableBoardStrings{"en"}.plain(u"table_n", {{"t", "4"}}), QStringLiteral("Table 4"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, KitchenStrings{"en"}.plain(u"no_such_key"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(PosStringsTest)
#include "pos_strings_test.moc"
