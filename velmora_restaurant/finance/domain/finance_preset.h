#pragma once

namespace velmora {

// The periods of the finance screen, in the order the period bar shows them.
enum class FinancePreset { today, yesterday, week, month, custom };

// The four parts of the finance screen that load on their own, in the order a period change
// reloads them.
enum class ReportSection { summary, analytics, customers, expenses };

} // namespace velmora
