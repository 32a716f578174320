#pragma once

#include "velmora_restaurant/tables/domain/dine_table.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace velmora {

// The restaurant's dine-in tables in the platform's order and the section names it uses.
struct TablesBoard
{
    QList<DineTable> tables;
    QStringList sections;

    // "tables" is required; "sections" absent or null is no section. Throws JsonReadError on any
    // other shape, or when one table cannot be read.
    static TablesBoard fromJson(const QJsonObject& json);

    friend bool operator==(const TablesBoard&, const TablesBoard&) = default;
};

} // namespace velmora
