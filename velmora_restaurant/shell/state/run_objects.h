#pragma once

#include <memory>

namespace velmora {

class ApiClient;
class AuthApi;
class AuthController;
class DeviceIdHolder;
class KeyValueBackend;
class PersistentTokenStore;
class PushRegistrar;
class PushSessionBinding;
class PushTransport;

// The run's objects without widgets that stand on the stored session, in the order they are made:
// the API client over the session's tokens, the device identifier, the sign-in controller (which
// restores the stored session at once) and the push registration that follows it. Each refers to
// those before it, so they go in the reverse order, as the members do.
struct RunObjects
{
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<DeviceIdHolder> deviceIds;
    std::unique_ptr<AuthApi> authApi;
    std::unique_ptr<AuthController> auth;
    std::unique_ptr<PushTransport> pushTransport;
    std::unique_ptr<PushRegistrar> pushRegistrar;
    std::unique_ptr<PushSessionBinding> pushBinding;

    // `tokens` must outlive the objects; the device identifier is kept in `sessionBackend`, the
    // secure store that holds the session.
    static std::unique_ptr<RunObjects> make(PersistentTokenStore& tokens,
                                            std::shared_ptr<KeyValueBackend> sessionBackend);

    RunObjects();
    ~RunObjects();
};

} // namespace velmora
