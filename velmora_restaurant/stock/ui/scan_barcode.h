#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// Opens the camera scanner over `context` and yields the code it read, or none when the user
// closed it. The screens that offer a camera button take one from their owner (the stock hub hands
// them the camera page); without one they show no camera button.
using ScanBarcode = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;

} // namespace velmora
