/*
 * Keeps only the characters allowed in a file name part, in order and without substitutes: "A/7
 * b.é" gives "A7b".
 */
#include "velmora_foundation/core/platform/file_name_part.h"

namespace velmora {

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

} // namespace

QString fileNamePart(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (isNameCharacter(c))
            kept.append(c);
    }
    return kept;
}

} // namespace velmora
