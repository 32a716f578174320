/*
 * Reads the tables and the section names from JSON; the first bad entry fails the whole read, so
 * no partial board is returned.
 */
#include "velmora_restaurant/tables/domain/tables_board.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

TablesBoard TablesBoard::fromJson(const QJsonObject& json)
{
    const JsonRecordReader read(json, QStringLiteral("tables board"));
    // Checked apart from the loop below, so that a missing or null list is refused and not taken
    // for a room without tables.
    if (!read.value("tables").isArray())
        read.fail("tables", "a list");
    TablesBoard board;
    for (const QJsonObject& table : read.objects("tables"))
        board.tables.append(DineTable::fromJson(table));
    for (const QJsonValue& section : read.list("sections")) {
        if (!section.isString())
            read.fail("sections", "a list of texts");
        board.sections.append(section.toString());
    }
    return board;
}

} // namespace velmora
