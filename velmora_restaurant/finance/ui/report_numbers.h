#pragma once

#include <QString>

namespace velmora {

// A count inside a sentence or a tile: plain ASCII digits, "-" when negative, no grouping, kept
// left to right (U+2066 ... U+2069) so that Arabic text around it leaves it in order.
QString num(qint64 value);

} // namespace velmora
