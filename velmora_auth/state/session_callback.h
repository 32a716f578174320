#pragma once

#include <QJsonObject>

#include <qcoro/qcorotask.h>

#include <functional>

namespace velmora {

// Receives the session answer {"accessToken", "refreshToken", "user"} of a finished verification;
// the caller waits for the returned task. It must not be a coroutine lambda with captures (its
// captures would dangle after the first suspension): make it a plain lambda that returns the task
// of a named coroutine taking its arguments by value, or wrap a plain function with
// syncSessionCallback().
using SessionCallback = std::function<QCoro::Task<>(QJsonObject session)>;

// A SessionCallback that runs `adopt` at once, for owners whose adoption is synchronous (the
// AuthController's adoptV2Session and phoneConfirmed). What `adopt` throws fails the task.
SessionCallback syncSessionCallback(std::function<void(const QJsonObject&)> adopt);

} // namespace velmora
