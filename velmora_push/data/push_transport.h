#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// The source of push device tokens.
class PushTransport
{
public:
    virtual ~PushTransport() = default;
    // The device token for push messages, or none when this machine cannot receive them.
    virtual QCoro::Task<std::optional<QString>> deviceToken() = 0;
};

} // namespace velmora
