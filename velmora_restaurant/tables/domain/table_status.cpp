/*
 * Maps the platform's status code to a TableStatus by exact match.
 */
#include "velmora_restaurant/tables/domain/table_status.h"

#include <QString>

namespace velmora {

TableStatus tableStatusFromJson(const QJsonValue& value)
{
    // A value that is not a string gives an empty text here and ends as a free table.
    const QString code = value.toString();
    if (code == u"OCCUPIED")
        return TableStatus::occupied;
    if (code == u"BILL_REQUESTED")
        return TableStatus::billRequested;
    if (code == u"RESERVED")
        return TableStatus::reserved;
    return TableStatus::empty;
}

} // namespace velmora
