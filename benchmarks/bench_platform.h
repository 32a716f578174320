#pragma once

#include "tests/support/fake_platform.h"
#include "tests/support/memory_backend.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace velmora::bench {

// The in-process benchmarks draw offscreen unless a platform is asked for, and run as the tests
// do (no real printers, sounds or notifications).
inline void offscreenTestRun()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORA_TEST_RUN", "1");
}

// The number of rounds given as the first argument, at least 1, or `fallback`.
inline int roundsArgument(int argc, char** argv, int fallback)
{
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : fallback;
}

// The fake platform, signed in, over the real API client.
struct SignedInPlatform
{
    test::FakePlatform server;
    std::shared_ptr<test::MemoryBackend> backend = std::make_shared<test::MemoryBackend>();
    PersistentTokenStore store{backend};
    ApiClient client{server.baseUrl(), store};

    SignedInPlatform() { store.write(Tokens{QStringLiteral("access"), QStringLiteral("refresh")}); }
};

} // namespace velmora::bench
