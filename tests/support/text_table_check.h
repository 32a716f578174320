#pragma once

#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/text_table.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <initializer_list>

#include <span>

namespace velmora::test {

// The names of the "{name}" placeholders of a text, sorted (a name repeated counts once per use).
inline QStringList placeholderNames(QStringView text)
{
    static const QRegularExpression placeholder{QStringLiteral("\\{([A-Za-z0-9_]+)\\}")};
    QStringList names;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        names.append(match.captured(1));
    names.sort();
    return names;
}

// Checks a whole text table: every key is given once and is not empty, every key has an Arabic, a
// French and an English text that are not blank, and the three texts carry the same placeholders
// (a translation that drops or renames one would show a raw "{n}"). Fails the running test with the
// key at fault.
inline void verifyTextTable(std::span<const KeyedText> table)
{
    QVERIFY(!table.empty());
    QSet<QString> seen;
    for (const KeyedText& row : table) {
        const QString key = row.key.toString();
        QVERIFY2(!key.isEmpty(), "a row without a key");
        QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("key given twice: ") + key));
        seen.insert(key);
        QVERIFY2(!row.text.ar.trimmed().isEmpty(), qPrintable(key + QStringLiteral(": no Arabic text")));
        QVERIFY2(!row.text.fr.trimmed().isEmpty(), qPrintable(key + QStringLiteral(": no French text")));
        QVERIFY2(!row.text.en.trimmed().isEmpty(), qPrintable(key + QStringLiteral(": no English text")));
        const QStringList arabic = placeholderNames(row.text.ar);
        QVERIFY2(placeholderNames(row.text.fr) == arabic,
                 qPrintable(key + QStringLiteral(": French placeholders differ from the Arabic ones")));
        QVERIFY2(placeholderNames(row.text.en) == arabic,
                 qPrintable(key + QStringLiteral(": English placeholders differ from the Arabic ones")));
    }
}

// Checks texts that hold a count: each of the eight forms is written, and all carry the same
// placeholders, "{n}" among them. Fails the running test with the text at fault (its English form).
inline void verifyCountWords(std::initializer_list<CountWords> texts)
{
    for (const CountWords& text : texts) {
        const QString name = text.enOther.toString();
        const QStringList expected = placeholderNames(text.enOther);
        QVERIFY2(expected.contains(QStringLiteral("n")), qPrintable(name + QStringLiteral(": no {n}")));
        for (QStringView form :
             {text.arOne, text.arTwo, text.arFew, text.arMany, text.frOne, text.frOther, text.enOne, text.enOther}) {
            QVERIFY2(!form.trimmed().isEmpty(), qPrintable(name + QStringLiteral(": a form is missing")));
            QVERIFY2(placeholderNames(form) == expected,
                     qPrintable(name + QStringLiteral(": placeholders differ in ") + form.toString()));
        }
    }
}

} // namespace velmora::test
