/*
 * Answers a token request at once, without suspending, with nothing.
 */
#include "velmora_push/data/firebase_push_transport.h"

namespace velmora {

QCoro::Task<std::optional<QString>> FirebasePushTransport::deviceToken()
{
    co_return std::nullopt;
}

} // namespace velmora
