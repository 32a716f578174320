#pragma once

#include <QString>

namespace velmora {

// The signed-in user.
struct SessionUser
{
    QString id;
    QString phone;
    bool operator==(const SessionUser&) const = default;
};

} // namespace velmora
