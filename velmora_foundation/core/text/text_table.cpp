/*
 * Picks a text in one of three languages and fills its named placeholders. UiText::fill() first
 * settles the language through pick(), then hands the result to fillPlaceholders(), which walks it
 * once from left to right into a new string. findText() goes through a table row by row, so the
 * first of two rows with the same key wins.
 */
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

namespace {
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}
} // namespace

QString UiText::pick(QStringView languageCode) const
{
    QStringView chosen = ar;
    if (languageCode == u"fr")
        chosen = fr;
    else if (languageCode == u"en")
        chosen = en;
    if (chosen.isEmpty())
        chosen = ar;
    return chosen.toString();
}

QString UiText::fill(QStringView languageCode, const QHash<QString, QString>& values) const
{
    return fillPlaceholders(pick(languageCode), values);
}

// The pointer leads into the table's own rows and is valid only as long as they are.
const UiText* findText(std::span<const KeyedText> table, QStringView key)
{
    for (const KeyedText& row : table) {
        if (row.key == key)
            return &row.text;
    }
    return nullptr;
}

QString fillPlaceholders(QStringView text, const QHash<QString, QString>& values)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'{', i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        qsizetype end = open + 1;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        // A name needs at least one character, so "{}" stays as written. For "{n}", open is 0 and
        // end stops at 2.
        if (end > open + 1 && end < text.size() && text[end] == u'}') {
            const auto found = values.constFind(text.mid(open + 1, end - open - 1).toString());
            if (found != values.constEnd()) {
                out += *found;
                i = end + 1;
                continue;
            }
        }
        // Not a placeholder we can fill: keep the brace and go on right after it, so that
        // "{{n}" still fills the inner "{n}".
        out += u'{';
        i = open + 1;
    }
    return out;
}

} // namespace velmora
