#pragma once

#include "velmora_foundation/core/platform/new_order_tone.h"

#include <QString>

namespace velmora {

// The kinds of alert sound. `newOrder` plays the file of the chosen new-order tone; each of the
// others has a file of its own.
enum class AlertTone { newOrder, reminder, cancelled, late, scheduled, connectionLost, driverArrived };

// The tone's name as written in diagnostics ("newOrder", "reminder", ...).
QString toName(AlertTone tone);

// The packaged file name (without folder and ".wav") of every tone but `newOrder`, whose file
// follows the chosen new-order tone; for `newOrder` this gives the classic file "new_order".
QString toFileName(AlertTone tone);

// The packaged file name of a new-order tone ("new_order", "new_order_bell", ...).
QString toFileName(NewOrderTone tone);

// The asset path of a sound file name: "sounds/" + name + ".wav".
QString soundAssetPath(const QString& fileName);

} // namespace velmora
