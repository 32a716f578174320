/*
 * Finishes without waiting, its result an empty optional, not an exception.
 */
#include "velmora_map/data/my_location_stub.h"

namespace velmora {

QCoro::Task<std::optional<DevicePosition>> currentPosition()
{
    co_return std::nullopt;
}

} // namespace velmora
