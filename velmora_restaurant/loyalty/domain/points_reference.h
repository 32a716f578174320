#pragma once

#include <QString>

namespace velmora {

class Clock;

// The idempotency reference of one points action the user asks for: "pts-{ms}-{n}", the time of
// `clock` in milliseconds since 1970 and a random whole number below 2^30 from the system's random
// source. The same reference goes with every retry of that action, so the platform can tell a
// repeat from a second action.
QString makePointsReference(const Clock& clock);

} // namespace velmora
