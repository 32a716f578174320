/*
 * Builds CSV text in steps: cell() prepares one value, line() joins cells without escaping them,
 * so they must have passed through cell() first, and file() encodes the result.
 */
#include "velmora_foundation/core/text/csv_text.h"

namespace velmora {

namespace {

bool startsLikeAFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

} // namespace

QString CsvText::cell(const QString& text, bool number)
{
    QString written = text;
    // A spreadsheet would otherwise calculate the cell; numbers are exempt so that -5 stays a
    // figure.
    if (!number && startsLikeAFormula(written))
        written.prepend(u'\'');
    if (written.contains(u',') || written.contains(u'"') || written.contains(u'\n') || written.contains(u'\r'))
        return u'"' + written.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return written;
}

QString CsvText::line(const QStringList& cells)
{
    return cells.join(u',') + u'\n';
}

QByteArray CsvText::file(const QString& text)
{
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace velmora
