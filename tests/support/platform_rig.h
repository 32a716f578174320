#pragma once

#include "tests/support/fake_platform.h"
#include "tests/support/memory_backend.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <memory>

namespace velmora::test {

// The real API client against the fake platform, with the session store on in-memory secure
// storage: the base of every test of an API class or a controller that talks to the platform.
struct PlatformRig
{
    FakePlatform server;
    std::shared_ptr<MemoryBackend> backend = std::make_shared<MemoryBackend>();
    PersistentTokenStore store{backend};
    ApiClient client;

    explicit PlatformRig(ApiClient::Timing timing) : client(server.baseUrl(), store, std::move(timing)) {}

    // Stores a session, so that requests carry a bearer token.
    void signIn(const Tokens& tokens = Tokens{QStringLiteral("access-1"), QStringLiteral("refresh-1")})
    {
        store.write(tokens);
    }
};

} // namespace velmora::test
