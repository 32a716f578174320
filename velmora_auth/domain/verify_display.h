#pragma once

#include <QString>

namespace velmora {

// National display form of an Algerian international number: "+213555123456" gives
// "0555 12 34 56". Any other text comes back unchanged.
QString localPhone(const QString& text);

// Minutes and two-digit seconds for countdowns: 125 gives "2:05".
QString mmss(int seconds);

} // namespace velmora
