#pragma once

#include <QStringView>

#include <array>
#include <optional>

namespace velmora {

// The preparation time staff give when they accept an order, in whole minutes.
inline constexpr int kMinPrepMinutes = 1;
inline constexpr int kMaxPrepMinutes = 240;
// The choice the accept dialog starts with, also named on the accept button.
inline constexpr int kDefaultPrepMinutes = 20;
// The quick choices of the accept dialog.
inline constexpr std::array<int, 5> kPrepMinuteChoices{10, 15, 20, 30, 45};

// The minutes typed by the staff: a decimal whole number from 1 to 240 once trimmed; none for
// anything else.
std::optional<int> parsePrepMinutes(QStringView text);

} // namespace velmora
