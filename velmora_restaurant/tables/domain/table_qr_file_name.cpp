/*
 * Builds a file name from a table label in a fixed order: refused characters are replaced, both
 * ends trimmed, then a long label is cut and trimmed again.
 */
#include "velmora_restaurant/tables/domain/table_qr_file_name.h"

namespace velmora {

namespace {

bool refused(QChar c)
{
    static const QString windowsRefuses = QStringLiteral("<>:\"/\\|?*");
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph || windowsRefuses.contains(c);
}

bool trimmed(QChar c)
{
    return c == u'.' || c == u'_' || c.isSpace();
}

QString trimEnds(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && trimmed(text.at(start)))
        ++start;
    while (end > start && trimmed(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString tableQrFileName(const QString& label)
{
    QString safe;
    safe.reserve(label.size());
    for (const QChar c : label)
        safe.append(refused(c) ? QChar(u'_') : c);
    safe = trimEnds(safe);
    if (safe.size() > kQrFileLabelMax) {
        qsizetype cut = kQrFileLabelMax;
        // Never split a character outside the basic plane in two.
        if (safe.at(cut - 1).isHighSurrogate())
            --cut;
        // The cut can leave a blank or a dot at the new end, hence the second trim.
        safe = trimEnds(safe.left(cut));
    }
    if (safe.isEmpty())
        return QStringLiteral("table-qr.png");
    // The label "Hall/2." becomes "Hall_2." and then "Hall_2", which gives "table-Hall_2-qr.png";
    // "///" becomes "___", is trimmed to nothing and takes the branch above.
    return QStringLiteral("table-") + safe + QStringLiteral("-qr.png");
}

} // namespace velmora
