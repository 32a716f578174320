#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_map/domain/map_picker_colors.h"
#include "velmora_map/domain/map_picker_config.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace velmora {

// Opens the map place picker as a full-screen page above `from` and completes with the confirmed
// place, or none when the user leaves the page any other way. `lookup` must stay alive until the
// task completes. The page speaks `languageCode` ("ar", "fr" or "en"), the interface language of
// the caller at the time (a widget's own locale can lag behind a language switch).
QCoro::Task<std::optional<GeoPlace>> pickLocation(QWidget* from, MapPickerColors colors, MapPickerConfig config,
                                                  GeoLookup& lookup, std::optional<GeoPlace> start, QString title,
                                                  QString languageCode);

} // namespace velmora
