/*
 * Sorts a failed request into a TablesError; the first test that matches wins, so their order is
 * part of the rule.
 */
#include "velmora_restaurant/tables/domain/tables_error.h"

#include "velmora_foundation/core/api/api_exception.h"

namespace velmora {

TablesError mapTablesError(const ApiException& error)
{
    if (error.status() == 0)
        return TablesError::network;
    // Comes before the status test, or a plan refusal sent as 403 would end as forbidden.
    if (error.planLocked())
        return TablesError::planLocked;
    if (error.status() == 403 || error.status() == 404)
        return TablesError::forbidden;
    if (error.code() == u"TABLE_EXISTS")
        return TablesError::exists;
    if (error.code() == u"TABLE_IN_USE")
        return TablesError::inUse;
    if (error.code() == u"ORDERS_IN_PROGRESS")
        return TablesError::inProgress;
    return TablesError::generic;
}

} // namespace velmora
