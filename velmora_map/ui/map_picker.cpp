#include "velmora_map/ui/map_picker.h"

#include <QWidget>

namespace velmora {

QCoro::Task<std::optional<GeoPlace>> pickLocation(QWidget* from, MapPickerColors colors, MapPickerConfig config,
                                                  GeoLookup& lookup, std::optional<GeoPlace> start, QString title)
{
    Q_UNUSED(from)
    Q_UNUSED(colors)
    Q_UNUSED(config)
    Q_UNUSED(lookup)
    Q_UNUSED(start)
    Q_UNUSED(title)
    co_return std::nullopt;
}

} // namespace velmora
