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

    // A count takes the form its language gives it: Arabic singular, dual, plural and accusative
    // singular; French singular up to 1; English singular for 1 alone.
    void countsAgreeWithTheirWords_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("words");
        for (const auto& [n, words] : std::initializer_list<std::pair<qint64, const char*>>{
                 {0, "أصناف"}, {1, "صنف"}, {2, "صنفان"}, {3, "أصناف"}, {10, "أصناف"}, {11, "صنفاً"}, {99, "صنفاً"},
                 {100, "صنف"}, {102, "صنف"}, {103, "أصناف"}, {111, "صنفاً"}})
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
        QFETCH(QString, words);
        constexpr CountWords items{u"صنف", u"صنفان", u"أصناف", u"صنفاً", u"article", u"articles", u"item", u"items"};
        QCOMPARE(items.pick(lang, count), words);
        QCOMPARE(items.counted(lang, count), ltrIsolate(QString::number(count)) + u' ' + words);
    }

};

QTEST_GUILESS_MAIN(CommonWordsTest)
#include "common_words_test.moc"
