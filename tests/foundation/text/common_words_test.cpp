#include "velmora_foundation/core/text/common_words.h"

#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/count_words.h"

#include <QHash>
#include <QTest>

using namespace velmora;

class CommonWordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every shared word has its three texts, without placeholders that a screen would leave raw.
    void everyWordHasThreeTexts() { test::verifyTextTable(words::all); }

    // One form per language: a word written a second way ("Retry" beside "Try again") would be two
    // entries carrying the same text in one of the languages.
    void noTextNamesTwoWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
        QTest::newRow("en") << "en";
    }
    void noTextNamesTwoWords()
    {
        QFETCH(QString, language);
        QHash<QString, QString> owner;
        for (const KeyedText& word : words::all) {
            const QString text = word.text.pick(language).trimmed();
            QVERIFY2(!owner.contains(text),
                     qPrintable(word.key.toString() + QStringLiteral(" repeats ") + owner.value(text)));
            owner.insert(text, word.key.toString());
        }
    }

    // A count takes the form its language gives it: Arabic singular (1 and 100 to 102), dual (2),
    // plural (0 and 3 to 10 of each hundred) and accusative singular (11 to 99 of each hundred);
    // French singular up to 1; English singular for 1 alone. The count is kept left to right and the
    // text's other placeholders are filled.
    void countsAgreeWithTheirWords_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        for (const auto& [n, words] : std::initializer_list<std::pair<qint64, const char*>>{{0, "أصناف"},
                                                                                            {1, "صنف"},
                                                                                            {2, "صنفان"},
                                                                                            {3, "أصناف"},
                                                                                            {10, "أصناف"},
                                                                                            {11, "صنفاً"},
                                                                                            {99, "صنفاً"},
                                                                                            {100, "صنف"},
                                                                                            {101, "صنف"},
                                                                                            {102, "صنف"},
                                                                                            {103, "أصناف"},
                                                                                            {111, "صنفاً"}})
            QTest::addRow("ar %lld", n) << "ar" << n << QString::fromUtf8(words);
        QTest::newRow("fr 0") << "fr" << qint64(0) << "article";
        QTest::newRow("fr 1") << "fr" << qint64(1) << "article";
        QTest::newRow("fr 2") << "fr" << qint64(2) << "articles";
        QTest::newRow("en 0") << "en" << qint64(0) << "items";
        QTest::newRow("en 1") << "en" << qint64(1) << "item";
        QTest::newRow("en 2") << "en" << qint64(2) << "items";
    }
    void countsAgreeWithTheirWords()
    {
        QFETCH(QString, lang);
        QFETCH(qint64, count);
        QFETCH(QString, text);
        constexpr CountWords items{u"{n} صنف في {place}",  u"{n} صنفان في {place}",  u"{n} أصناف في {place}",
                                   u"{n} صنفاً في {place}", u"{n} article à {place}", u"{n} articles à {place}",
                                   u"{n} item at {place}", u"{n} items at {place}"};
        const QString place = QStringLiteral("B2");
        const QString at = lang == u"ar"   ? QStringLiteral(" في ")
                           : lang == u"fr" ? QStringLiteral(" à ")
                                           : QStringLiteral(" at ");
        QCOMPARE(items.fill(lang, count, {{QStringLiteral("place"), place}}),
                 ltrIsolate(QString::number(count)) + u' ' + text + at + place);
    }

    // A number shown with a fraction: a whole value follows the count's rules; a fraction takes the
    // Arabic singular, the French singular below 2 and the English plural. The shown text is kept
    // left to right once, also when it came already marked.
    void fractionsTakeTheirLanguagesForm_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("words");
        QTest::newRow("ar 1,5") << "ar" << 1.5 << "1,5" << QStringLiteral("يوم");
        QTest::newRow("ar 0,5") << "ar" << 0.5 << "0,5" << QStringLiteral("يوم");
        QTest::newRow("ar whole 3") << "ar" << 3.0 << "3" << QStringLiteral("أيام");
        QTest::newRow("ar whole 2") << "ar" << 2.0 << "2" << QStringLiteral("يومان");
        QTest::newRow("fr 1,5") << "fr" << 1.5 << "1,5" << QStringLiteral("jour");
        QTest::newRow("fr 2,5") << "fr" << 2.5 << "2,5" << QStringLiteral("jours");
        QTest::newRow("en 0,5") << "en" << 0.5 << "0,5" << QStringLiteral("days");
        QTest::newRow("en whole 1") << "en" << 1.0 << "1" << QStringLiteral("day");
        QTest::newRow("marked") << "en" << 2.5 << ltrIsolate(u"2,5") << QStringLiteral("days");
    }
    void fractionsTakeTheirLanguagesForm()
    {
        QFETCH(QString, lang);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(QString, words);
        constexpr CountWords days{u"{n} يوم",  u"{n} يومان", u"{n} أيام", u"{n} يوماً",
                                  u"{n} jour", u"{n} jours", u"{n} day",  u"{n} days"};
        QCOMPARE(days.fillShown(lang, value, shown), ltrPart(shown) + u' ' + words);
    }
};

QTEST_GUILESS_MAIN(CommonWordsTest)
#include "common_words_test.moc"
