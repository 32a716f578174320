#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// A position of the device in degrees.
struct DevicePosition
{
    double lat{0.0};
    double lng{0.0};
};

// The device position source of the desktop build: it has none, so it always yields none.
QCoro::Task<std::optional<DevicePosition>> currentPosition();

} // namespace velmora
