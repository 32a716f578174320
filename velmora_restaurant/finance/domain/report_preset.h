#pragma once

namespace velmora {

// The periods of the sales page, in the order it shows them.
enum class ReportPreset { today, week, month, weeks12, custom };

} // namespace velmora
