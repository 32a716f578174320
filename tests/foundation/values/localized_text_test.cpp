/*
 * Checks how a name in several languages is read from JSON, chosen for display and written back.
 * Most tests turn a JSON text into a value with the json helper, pass it to LocalizedText::parse,
 * and then look at pick(), inOrArabic(), values() or toJson(). The two choosers differ in how far
 * they fall back: pick() goes on to French and English, inOrArabic() stops at Arabic. Parsing
 * leaves out empty entries, but the constructor keeps them, so both ways of building a name are
 * covered.
 */
#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace velmora;

namespace {
// The source must be a single JSON value. A text that does not parse gives an undefined value here
// without any assertion, and LocalizedText::parse would read that as an empty name.
QJsonValue json(const char* text)
{
    // Wrapped in a list so that plain values (texts, numbers, null) parse too.
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}
} // namespace

class LocalizedTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Together the rows fix the order of pick(): the asked language, then Arabic, French and
    // English. An entry that is empty or not a text counts as missing, so the search moves on to
    // the next language.
    void picksWithFallbacks_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        // A plain text carries no language, so it is stored under "ar" and reaches a French reader
        // through the fallback.
        QTest::newRow("plain text is the arabic text") << R"("بيتزا")"
                                                       << "fr"
                                                       << "بيتزا";
        QTest::newRow("asked language first") << R"({"ar":"بيتزا","fr":"Pizza FR","en":"Pizza"})"
                                              << "en"
                                              << "Pizza";
        QTest::newRow("arabic before french") << R"({"ar":"بيتزا","fr":"Pizza FR"})"
                                              << "en"
                                              << "بيتزا";
        // The English entry comes first in the source, yet French is chosen: the order is fixed
        // and does not follow the JSON.
        QTest::newRow("french before english") << R"({"en":"Pizza","fr":"Pizza FR"})"
                                               << "ar"
                                               << "Pizza FR";
        QTest::newRow("empty arabic entry left out") << R"({"ar":"","en":"Pizza"})"
                                                     << "ar"
                                                     << "Pizza";
        QTest::newRow("number entry left out") << R"({"ar":5,"fr":"Pizza FR"})"
                                               << "ar"
                                               << "Pizza FR";
        // With each entry left out there is nothing to fall back to, and the result is an empty
        // text, not an error.
        QTest::newRow("null, list, object, bool entries left out")
            << R"({"ar":null,"fr":["x"],"en":{"x":"y"},"de":true})"
            << "ar"
            << "";
        // A language outside the fallback order is used only when it is the one asked for, as the
        // next row shows. A name that exists in German alone is therefore blank for a French
        // reader.
        QTest::newRow("other code not a fallback") << R"({"de":"Pizza DE"})"
                                                   << "fr"
                                                   << "";
        QTest::newRow("other code when asked") << R"({"de":"Pizza DE"})"
                                               << "de"
                                               << "Pizza DE";
        // The empty text ends up as the Arabic entry, so the French reader gets an empty name.
        QTest::newRow("empty plain text stops at arabic") << R"("")"
                                                          << "fr"
                                                          << "";
        QTest::newRow("null") << "null"
                              << "ar"
                              << "";
        // A bare number is not turned into a text, so the name is empty.
        QTest::newRow("number") << "12"
                                << "fr"
                                << "";
        QTest::newRow("list") << R"(["a","b"])"
                              << "en"
                              << "";
        QTest::newRow("boolean") << "true"
                                 << "en"
                                 << "";
    }
    void picksWithFallbacks()
    {
        QFETCH(QString, json);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The fetched variable json hides the helper of the same name, so the helper has to be
        // called as ::json.
        QCOMPARE(LocalizedText::parse(::json(json.toUtf8().constData())).pick(language), expected);
    }

    // Where a screen shows a name in the interface language or in Arabic, a third language never
    // stands in.
    void inTheLanguageOrArabic_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("asked language") << R"({"ar":"شوربة","fr":"Soupe"})"
                                        << "fr"
                                        << "Soupe";
        QTest::newRow("arabic in its place") << R"({"ar":"شوربة","fr":"Soupe"})"
                                             << "en"
                                             << "شوربة";
        // pick() would return "Soupe" here, through its French fallback. inOrArabic() returns an
        // empty text, so its caller has to cope with a name that is missing.
        QTest::newRow("no third language") << R"({"fr":"Soupe","en":"Soup"})"
                                           << "ar"
                                           << "";
        QTest::newRow("plain text") << R"("شوربة")"
                                    << "en"
                                    << "شوربة";
    }
    void inTheLanguageOrArabic()
    {
        QFETCH(QString, json);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(LocalizedText::parse(::json(json.toUtf8().constData())).inOrArabic(language), expected);
    }

    // A loosely read name keeps an empty entry: the Arabic name shows in its place, not a blank.
    void anEmptyEntryGivesWayToArabic()
    {
        // Built with the constructor because parse() would drop the empty French entry, and the
        // case under test would not arise.
        const LocalizedText name({{"ar", "شوربة"}, {"fr", ""}});
        QCOMPARE(name.inOrArabic(u"fr"), QString("شوربة"));
        // Without an Arabic entry to give way to, the result stays empty.
        QCOMPARE(LocalizedText({{"fr", ""}}).inOrArabic(u"fr"), QString());
    }

    void keepsOnlyTextEntries()
    {
        // The number and the empty text are left out, so two of the four entries remain.
        const LocalizedText text = LocalizedText::parse(json(R"({"fr":"Frites","ar":3,"en":"","de":"Pommes"})"));
        QCOMPARE(text.values(), (QMap<QString, QString>{{"fr", "Frites"}, {"de", "Pommes"}}));
        // A plain empty text is the exception to dropping empty entries: it is kept as an empty
        // Arabic entry, whereas null gives no entries at all.
        QCOMPARE(LocalizedText::parse(json(R"("")")).values(), (QMap<QString, QString>{{"ar", ""}}));
        QVERIFY(LocalizedText::parse(json("null")).isEmpty());
        // An undefined value is what QJsonObject returns for a missing member, so a record without
        // a name can be parsed without checking first.
        QVERIFY(LocalizedText::parse(QJsonValue(QJsonValue::Undefined)).isEmpty());
    }

    // What is written of a name reads back as the same name, whatever form it was read from.
    void readsBackWhatItWrites_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain text") << R"("بيتزا")"
                                    << R"({"ar":"بيتزا"})";
        // Written as a plain text on purpose of reading back: as {"ar":""} the entry would be
        // dropped by parse(), and the name would come back with no entries.
        QTest::newRow("empty plain text") << R"("")"
                                          << R"("")";
        // A space is not an empty text and is not trimmed, so the object form can hold it.
        QTest::newRow("blank plain text") << R"(" ")"
                                          << R"({"ar":" "})";
        // Keys are written in sorted order, whatever their order in the source, so the expected
        // text has "ar" first.
        QTest::newRow("languages") << R"({"fr":"Frites","ar":"بطاطا"})"
                                   << R"({"ar":"بطاطا","fr":"Frites"})";
        QTest::newRow("empty entries") << R"({"ar":"","fr":"Frites","en":""})"
                                       << R"({"fr":"Frites"})";
        // Unlike the plain empty text, this leaves no entries, so an empty object is written.
        QTest::newRow("only empty entries") << R"({"ar":""})"
                                            << "{}";
        QTest::newRow("null") << "null"
                              << "{}";
    }
    void readsBackWhatItWrites()
    {
        QFETCH(QString, json);
        QFETCH(QString, written);
        const LocalizedText read = LocalizedText::parse(::json(json.toUtf8().constData()));
        // QJsonDocument takes only an object or a list at its top level, and toJson() may return a
        // plain text, so the value is wrapped in a list and the brackets are added to the expected
        // side.
        QCOMPARE(QJsonDocument(QJsonArray{read.toJson()}).toJson(QJsonDocument::Compact), "[" + written.toUtf8() + "]");
        // The second parse must give the same entries as the first. This would fail for the plain
        // empty text if it were written in the object form.
        const LocalizedText again = LocalizedText::parse(read.toJson());
        QCOMPARE(again, read);
        QCOMPARE(again.isEmpty(), read.isEmpty());
    }

    void equalJsonGivesEqualValues()
    {
        const char* source = R"({"en":"Fries","fr":"Frites","ar":"بطاطا"})";
        const LocalizedText a = LocalizedText::parse(json(source));
        const LocalizedText b = LocalizedText::parse(json(source));
        QCOMPARE(a, b);
        QCOMPARE(a.values().keys(), b.values().keys());
        // A shared entry is not enough for equality: both names have the same English text, but
        // one lacks French and Arabic.
        QVERIFY(!(a == LocalizedText::parse(json(R"({"en":"Fries"})"))));
        // A value of the wrong type gives the same name as the default constructor, so the two
        // need no separate handling.
        QCOMPARE(LocalizedText::parse(json("5")), LocalizedText());
    }
};

QTEST_GUILESS_MAIN(LocalizedTextTest)
#include "localized_text_test.moc"
