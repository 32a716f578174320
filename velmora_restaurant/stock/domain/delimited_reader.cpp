/*
 * Splits delimited text into rows with a small state machine. The constructor settles the
 * separator once from the first non-blank line, then each call to next() goes on from m_at, so
 * rows come out in order and a reader can be run through only once.
 */
#include "velmora_restaurant/stock/domain/delimited_reader.h"

#include <algorithm>

namespace velmora {

namespace delimited_reader {

// The separator the first non-blank line holds most of: tab, ";" then "," on a tie; tab when none.
QChar separatorOf(QStringView text)
{
    QStringView first;
    qsizetype start = 0;
    // The end itself is a valid start, giving an empty last line. CR LF leaves an empty line
    // between its two characters, which is skipped as blank.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        if (!line.trimmed().isEmpty()) {
            first = line;
            break;
        }
        start = end + 1;
    }
    QChar best = u'\t';
    qsizetype bestCount = 0;
    for (QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        const qsizetype count = first.count(candidate);
        // Only a strictly higher count wins, so the earlier candidate keeps a tie: "a;b,c" holds
        // one of each and gives ";".
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

} // namespace delimited_reader

DelimitedReader::DelimitedReader(QStringView text) : m_text(text)
{
    // The mark must go before the separator is chosen and cells are read, or it would stick to the
    // first cell.
    if (m_text.startsWith(QChar(0xFEFF)))
        m_text = m_text.sliced(1);
    m_separator = delimited_reader::separatorOf(m_text);
}

std::optional<QStringList> DelimitedReader::next()
{
    QStringList row;
    QString cell;
    bool quoted = false;
    const auto endCell = [&] {
        row.append(cell.trimmed());
        cell.clear();
    };
    const auto holdsText = [&row] {
        return std::any_of(row.cbegin(), row.cend(), [](const QString& c) { return !c.isEmpty(); });
    };
    while (m_at < m_text.size()) {
        QChar c = m_text.at(m_at++);
        // Every line end reads as LF.
        if (c == u'\r') {
            if (m_at < m_text.size() && m_text.at(m_at) == u'\n')
                ++m_at;
            c = u'\n';
        }
        if (quoted) {
            if (c == u'"') {
                // Two quotes inside a quoted cell stand for one and do not close it: "5"" pipe"
                // reads as 5" pipe.
                if (m_at < m_text.size() && m_text.at(m_at) == u'"') {
                    cell.append(u'"');
                    ++m_at;
                } else {
                    quoted = false;
                }
            } else {
                cell.append(c);
            }
        } else if (c == u'"' && cell.isEmpty()) {
            // A quote opens a quoted cell only while the cell is still empty, so 5" keeps its
            // quote as text. A space before the quote also makes it plain text.
            quoted = true;
        } else if (c == m_separator) {
            endCell();
        } else if (c == u'\n') {
            endCell();
            if (holdsText())
                return row;
            row.clear();
        } else {
            cell.append(c);
        }
    }
    // The last row may lack a line end. After "a;b;" the cell is empty but the row is not, so a
    // third, empty cell is still added.
    if (!cell.isEmpty() || !row.isEmpty()) {
        endCell();
        if (holdsText())
            return row;
    }
    return std::nullopt;
}

} // namespace velmora
