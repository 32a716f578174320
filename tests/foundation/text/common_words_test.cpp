#include "velmora_foundation/core/text/common_words.h"

#include "tests/support/text_table_check.h"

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
};

QTEST_GUILESS_MAIN(CommonWordsTest)
#include "common_words_test.moc"
