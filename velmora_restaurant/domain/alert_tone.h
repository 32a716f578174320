#pragma once

namespace velmora {

// The kinds of alert sound. `newOrder` plays the file of the chosen new-order tone; each of the
// others has a file of its own.
enum class AlertTone { newOrder, reminder, cancelled, late, scheduled, connectionLost, driverArrived };

} // namespace velmora
