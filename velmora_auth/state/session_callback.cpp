/*
 * Wraps a plain function as an awaitable session callback; adoptNow() takes both arguments by
 * value, so its coroutine frame owns them.
 */
#include "velmora_auth/state/session_callback.h"

namespace velmora {

namespace {

QCoro::Task<> adoptNow(std::function<void(const QJsonObject&)> adopt, QJsonObject session)
{
    adopt(session);
    co_return;
}

} // namespace

SessionCallback syncSessionCallback(std::function<void(const QJsonObject&)> adopt)
{
    return [adopt = std::move(adopt)](QJsonObject session) { return adoptNow(adopt, std::move(session)); };
}

} // namespace velmora
