// A program whose home lists its features as the first argument says ("sound", or "misdeclared": a
// reader before its maker), then says that it started.
#include "velmora_foundation/core/app/feature_list_check.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace fixture {
struct Till;
} // namespace fixture

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    using namespace velmora;
    const FeatureEntry counter{.name = "counter", .makes = {inControllers<fixture::Till>()}};
    const FeatureEntry kitchen{.name = "kitchen", .reads = {inControllers<fixture::Till>()}};
    const bool sound = argc > 1 && std::strcmp(argv[1], "sound") == 0;
    const QList<FeatureEntry> features =
        soundFeatureList(FeatureEntry{.name = "shell"}, sound ? QList{counter, kitchen} : QList{kitchen, counter});
    std::printf("started with %lld features\n", static_cast<long long>(features.size()));
    return 0;
}
