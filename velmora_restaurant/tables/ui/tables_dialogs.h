#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace velmora {

// A table as typed in the add-table dialog, already checked: the trimmed label (not empty), the
// seats (1 to 100) and the trimmed section (empty for none).
struct NewTable
{
    QString label;
    int seats{4};
    QString section;

    // None for an empty label or seats that are not a whole number from 1 to 100 (blanks around
    // the number are fine).
    static std::optional<NewTable> read(const QString& label, const QString& seats, const QString& section);
};

// "Add table": the label, the seats (4 at first) and an optional section. Cancel, closing and a
// Save with input that does not read as a table all give none, without a message.
QCoro::Task<std::optional<NewTable>> askNewTable(QWidget* context, QString language);

// The question before a table's code is replaced: true only from "Save".
QCoro::Task<bool> confirmReplaceCode(QWidget* context, QString language);

} // namespace velmora
