#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <chrono>

namespace velmora {

// Its tab of the home.
inline constexpr HomeTab kTablesTab{"tables"};

// How often the dine-in tables and the live table board are fetched; a test shortens them.
struct TablesPeriods
{
    std::chrono::milliseconds tables;
    std::chrono::milliseconds board;
};

// The dine-in tables: the tables and QR codes for those who manage the restaurant, the live table
// board and the waiter's table order for those who work in the kitchen or the dining room, their
// tab, their strips over the pages and their More entry. The orders controller must be in the
// session before it starts: accepting a table's order goes through it.
FeatureEntry tablesFeature();

// Opens the waiter's order for the table over the home; once sent, follows it up (see
// followTableOrder) and confirms it.
void openTableOrder(HomeContext& home, const QString& tableLabel);

} // namespace velmora
