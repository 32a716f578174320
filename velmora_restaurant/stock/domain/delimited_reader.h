#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmora {

// Reads delimited text (pasted from a spreadsheet, or a CSV, TSV or text file) one row at a time,
// so that a long text can be counted or refused without being held as a table. A leading byte-order
// mark is dropped; CR LF and CR end a line as LF does. The separator (tab, ";" or ",") is the one the
// first non-blank line holds most of (tab on a tie or when none); quoted cells may hold separators,
// doubled quotes and line breaks; cells are trimmed; rows of empty cells are skipped.
class DelimitedReader
{
public:
    // The text must outlive the reader.
    explicit DelimitedReader(QStringView text);

    // The next row holding a cell that is not empty; none at the end of the text.
    std::optional<QStringList> next();

private:
    QStringView m_text;
    qsizetype m_at{0};
    QChar m_separator{u'\t'};
};

} // namespace velmora
