/*
 * Pins down how a displayed text is found and completed: a language code chooses the column, a key
 * chooses the row, and placeholders in braces are then replaced. UiText holds the three languages
 * of one text, KeyedText ties such a text to a key, and findText() searches an array of them.
 * LanguageTable joins a table to one language and applies these steps in a single text() call,
 * while fillPlaceholders() and tableLanguage() are also tested alone. The tables are compile-time
 * constants shared by the cases.
 */
#include "velmora_foundation/core/text/language_table.h"
#include "velmora_foundation/core/text/text_table.h"

#include <QTest>

#include <array>

using namespace velmora;

namespace {
// Columns stand in the order Arabic, French, English; swapping two would compile and show the
// wrong language.
constexpr UiText kGreeting{u"مرحبا {name}", u"Bonjour {name}", u"Hello {name}"};
constexpr UiText kArabicOnly{u"فقط", u"", u""};
constexpr std::array<KeyedText, 2> kTable{{
    {u"yes", {u"نعم", u"Oui", u"Yes"}},
    {u"no", {u"لا", u"Non", u"No"}},
}};
constexpr KeyedText kFeatureTable[] = {
    {u"orderNo", {u"الطلب {n}", u"Commande {n}", u"Order {n}"}},
    {u"arabicOnly", {u"فقط", u"", u""}},
};
} // namespace

class TextTableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picksByLanguageWithArabicForTheRest()
    {
        QCOMPARE(kGreeting.pick(u"fr"), QStringLiteral("Bonjour {name}"));
        QCOMPARE(kGreeting.pick(u"en"), QStringLiteral("Hello {name}"));
        QCOMPARE(kGreeting.pick(u"ar"), QStringLiteral("مرحبا {name}"));
        QCOMPARE(kGreeting.pick(u"de"), QStringLiteral("مرحبا {name}"));
        QCOMPARE(kGreeting.pick(u""), QStringLiteral("مرحبا {name}"));
        // Codes match by exact case, so "FR" counts as unknown and reads Arabic.
        QCOMPARE(kGreeting.pick(u"FR"), QStringLiteral("مرحبا {name}"));
        // A missing translation falls back to Arabic.
        QCOMPARE(kArabicOnly.pick(u"en"), QStringLiteral("فقط"));
        QCOMPARE(kGreeting.fill(u"en", {{"name", "Sara"}}), QStringLiteral("Hello Sara"));
    }

    void findsRowsByKey()
    {
        // Stops the case on a null result before the next line dereferences it.
        QVERIFY(findText(kTable, u"no"));
        QCOMPARE(findText(kTable, u"no")->pick(u"fr"), QStringLiteral("Non"));
        QCOMPARE(findText(kTable, u"maybe"), nullptr);
        QCOMPARE(findText(kTable, u"NO"), nullptr);
    }

    // The one rule every feature table reads by: the column of the language code, Arabic when that
    // column is empty, the key itself for a key the table lacks, placeholders filled in any case.
    void tableReadsByTheOneRule_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fr") << "fr"
                            << "orderNo"
                            << "Commande 7";
        QTest::newRow("en") << "en"
                            << "orderNo"
                            << "Order 7";
        QTest::newRow("ar") << "ar"
                            << "orderNo"
                            << "الطلب 7";
        QTest::newRow("other code reads arabic") << "de"
                                                 << "orderNo"
                                                 << "الطلب 7";
        QTest::newRow("empty code reads arabic") << ""
                                                 << "orderNo"
                                                 << "الطلب 7";
        // The row exists but its English column is empty, so only the column falls back, not the
        // key.
        QTest::newRow("empty column reads arabic") << "en"
                                                   << "arabicOnly"
                                                   << "فقط";
        QTest::newRow("unknown key reads as itself") << "fr"
                                                     << "noSuchKey"
                                                     << "noSuchKey";
        // The key itself becomes the text and goes through the same filling: "row {n}" with n = 7
        // gives "row 7".
        QTest::newRow("unknown key still filled") << "en"
                                                  << "row {n}"
                                                  << "row 7";
        QTest::newRow("keys are exact") << "en"
                                        << "orderno"
                                        << "orderno";
    }
    void tableReadsByTheOneRule()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const LanguageTable table{kFeatureTable, language};
        QCOMPARE(table.text(key, {{"n", "7"}}), expected);
        QCOMPARE(table.find(key).has_value(), table.contains(key));
        // Presence depends on the key alone: "arabicOnly" counts as found in English too, although
        // that column is empty.
        QCOMPARE(table.find(key).has_value(), key == u"orderNo" || key == u"arabicOnly");
        // The table keeps the reduced code, so one built with "de" reports "ar".
        QCOMPARE(table.languageCode(), tableLanguage(language));
    }

    void tableLanguageIsOneOfThree()
    {
        QCOMPARE(tableLanguage(u"fr"), QStringLiteral("fr"));
        QCOMPARE(tableLanguage(u"en"), QStringLiteral("en"));
        // Nothing is cut off a regional code: "en-GB" is not read as "en" but falls to Arabic.
        for (QStringView other : {u"ar", u"", u"de", u"FR", u"en-GB"})
            QCOMPARE(tableLanguage(other), QStringLiteral("ar"));
        // Without values the text comes back exactly as written.
        QCOMPARE(LanguageTable(kFeatureTable, u"en").text(u"orderNo"), QStringLiteral("Order {n}"));
    }

    void fillsPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // values: n = "7", reason = "late", phone_2 = "0555"
        QTest::newRow("one") << "order no. {n}"
                             << "order no. 7";
        QTest::newRow("several and repeated") << "{n}/{reason}/{n}"
                                              << "7/late/7";
        QTest::newRow("digits and underscore in name") << "call {phone_2}"
                                                       << "call 0555";
        QTest::newRow("missing value stays with braces") << "Rejected: {other}"
                                                         << "Rejected: {other}";
        QTest::newRow("empty braces") << "a {} b"
                                      << "a {} b";
        // n has a value, yet without the closing brace nothing is replaced.
        QTest::newRow("unclosed") << "a {n"
                                  << "a {n";
        // A space or a hyphen cannot be part of a name, while the digit and underscore of phone_2
        // can.
        QTest::newRow("not a name") << "{n m} {n-1}"
                                    << "{n m} {n-1}";
        // The first brace is plain text, {n} inside becomes 7 and the last brace is kept, leaving
        // {7}.
        QTest::newRow("double brace fills the inner") << "{{n}}"
                                                      << "{7}";
        QTest::newRow("no placeholder") << "plain"
                                        << "plain";
        QTest::newRow("empty") << ""
                               << "";
        // Only the lower-case n is among the values, so {N} counts as missing and keeps its
        // braces.
        QTest::newRow("names are case-sensitive") << "{N}"
                                                  << "{N}";
    }
    void fillsPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QHash<QString, QString> values{{"n", "7"}, {"reason", "late"}, {"phone_2", "0555"}};
        QCOMPARE(fillPlaceholders(text, values), expected);
    }

    void valuesAreNotExpandedAgain()
    {
        // A typed reason that looks like a placeholder is shown as typed.
        QCOMPARE(fillPlaceholders(u"{reason} ({n})", {{"reason", "{n}"}, {"n", "7"}}), QStringLiteral("{n} (7)"));
        // An empty value still counts as a value: the placeholder vanishes, whereas a missing one
        // would leave {reason} standing.
        QCOMPARE(fillPlaceholders(u"{reason}", {{"reason", ""}}), QString());
    }
};

QTEST_GUILESS_MAIN(TextTableTest)
#include "text_table_test.moc"
