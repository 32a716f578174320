#pragma once

#include <QString>

#include <optional>

namespace velmora {

// Who placed a table order: the guest through the table's QR code, or a member of staff.
struct TableOrigin
{
    bool fromCustomer{true};
    // Who entered a staff order.
    std::optional<QString> staffName;

    friend bool operator==(const TableOrigin&, const TableOrigin&) = default;
};

} // namespace velmora
