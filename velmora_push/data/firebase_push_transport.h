#pragma once

#include "velmora_push/data/push_transport.h"

namespace velmora {

// The desktop's push transport. Push registration is off in this build: it yields no token.
class FirebasePushTransport final : public PushTransport
{
public:
    QCoro::Task<std::optional<QString>> deviceToken() override;
};

} // namespace velmora
