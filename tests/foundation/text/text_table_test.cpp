#include "velmora_foundation/core/text/text_table.h"

#include <QTest>

#include <array>

using namespace velmora;

namespace {
constexpr UiText kGreeting{u"مرحبا {name}", u"Bonjour {name}", u"Hello {name}"};
constexpr UiText kArabicOnly{u"فقط", u"", u""};
constexpr std::array<KeyedText, 2> kTable{{
    {u"yes", {u"نعم", u"Oui", u"Yes"}},
    {u"no", {u"لا", u"Non", u"No"}},
}};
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
        QCOMPARE(kGreeting.pick(u"FR"), QStringLiteral("مرحبا {name}"));
        // A missing translation falls back to Arabic.
        QCOMPARE(kArabicOnly.pick(u"en"), QStringLiteral("فقط"));
        QCOMPARE(kGreeting.fill(u"en", {{"name", "Sara"}}), QStringLiteral("Hello Sara"));
    }

    void findsRowsByKey()
    {
        QVERIFY(findText(kTable, u"no"));
        QCOMPARE(findText(kTable, u"no")->pick(u"fr"), QStringLiteral("Non"));
        QCOMPARE(findText(kTable, u"maybe"), nullptr);
        QCOMPARE(findText(kTable, u"NO"), nullptr);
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
        QTest::newRow("unclosed") << "a {n"
                                  << "a {n";
        QTest::newRow("not a name") << "{n m} {n-1}"
                                    << "{n m} {n-1}";
        QTest::newRow("double brace fills the inner") << "{{n}}"
                                                      << "{7}";
        QTest::newRow("no placeholder") << "plain"
                                        << "plain";
        QTest::newRow("empty") << ""
                               << "";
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
        QCOMPARE(fillPlaceholders(u"{reason}", {{"reason", ""}}), QString());
    }
};

QTEST_GUILESS_MAIN(TextTableTest)
#include "text_table_test.moc"
