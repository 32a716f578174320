/*
 * A coroutine that finishes without waiting and yields no position.
 */
#include "velmora_map/core/my_location_stub.h"

namespace velmora {

QCoro::Task<std::optional<DevicePosition>> currentPosition()
{
    co_return std::nullopt;
}

} // namespace velmora
