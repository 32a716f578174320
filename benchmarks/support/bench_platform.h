#pragma once

#include "benchmarks/support/bench_timing.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "tests/support/memory_backend.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace velmora::bench {

// The fake platform, signed in, over the real API client.
struct SignedInPlatform
{
    test::FakePlatform server;
    std::shared_ptr<test::MemoryBackend> backend = std::make_shared<test::MemoryBackend>();
    PersistentTokenStore store{backend};
    ApiClient client{server.baseUrl(), store};

    SignedInPlatform() { store.write(Tokens{QStringLiteral("access"), QStringLiteral("refresh")}); }
};

// Serves the menu's pictures from the fake platform, each a 320-pixel PNG: the items' own photos
// ("/photos/{name}") and the pictures of the item types ("/item-type-images/{name}", listed empty at
// "/item-types").
void servePictures(test::FakePlatform& server);

// Loads the pictures at `urls` into the program's image cache, as after a first visit; false when
// one did not load.
bool cachePictures(const QStringList& urls);

// Runs `task` to its end, the event loop turning; a task that fails or takes over 30 seconds ends
// the benchmark.
template <class T> void finish(QCoro::Task<T> task)
{
    const auto outcome = test::start(std::move(task));
    if (!waitFor([&outcome] { return outcome->done; }) || outcome->failed())
        qFatal("a request did not end well");
}

// Whether the fake platform had a route for every request it got: a benchmark whose screen asks for
// something unserved measures its error paths. Names each one that had none on standard error.
bool allRouted(const test::FakePlatform& server);

} // namespace velmora::bench
