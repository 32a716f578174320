#pragma once

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonValue>

namespace velmora {

// The reviews' reading of an integer: a number truncated toward zero (4.7 gives 4); anything else,
// null or absent gives 0 and is never a fault.
inline qint64 lenientInteger(const QJsonValue& value)
{
    return value.isDouble() ? JsonRecordReader::truncated(value) : 0;
}

// As lenientInteger, held inside the range of int: a count or a number of stars.
inline int lenientCount(const QJsonValue& value)
{
    return value.isDouble() ? JsonRecordReader::countOf(value) : 0;
}

} // namespace velmora
