#pragma once

#include <QString>

namespace velmora {

// A time of day as the platform and the preferences write it: "HH:mm" on the 24-hour clock, two
// digits each, and nothing else (no seconds, no space, no line end).
bool isClockTime(const QString& text);

} // namespace velmora
