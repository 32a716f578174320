#pragma once

#include <QJsonValue>

namespace velmora {

// What a dine-in table is doing now, in this order. The tables page and the live table board read
// it by the one rule below, so both show the same room.
enum class TableStatus { empty, occupied, billRequested, reserved };

// "OCCUPIED", "BILL_REQUESTED" and "RESERVED" name the busy states; any other value (lower case
// included), absent or null is a free table.
TableStatus tableStatusFromJson(const QJsonValue& value);

} // namespace velmora
