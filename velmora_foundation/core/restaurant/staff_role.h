#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// A staff role in a restaurant; travels as its name in upper case ("OWNER", "MANAGER", ...).
enum class StaffRole { owner, manager, cashier, waiter, kitchen };

// The role of an exact, case-sensitive code; none for any other text.
std::optional<StaffRole> parseStaffRole(QStringView code);

QString toCode(StaffRole role);

} // namespace velmora
