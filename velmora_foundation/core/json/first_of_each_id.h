#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace velmora {

// `records` in order with only the first of each `id` (a record's id as a QString): an answer that
// repeats a record lists it once.
template <class Record, class Id> QList<Record> firstOfEachId(QList<Record> records, Id&& id)
{
    QSet<QString> seen;
    seen.reserve(records.size());
    records.removeIf([&seen, &id](const Record& record) {
        const QString key = id(record);
        if (seen.contains(key))
            return true;
        seen.insert(key);
        return false;
    });
    return records;
}

} // namespace velmora
