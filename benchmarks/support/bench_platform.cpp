/*
 * Prepares the fake platform's pictures for a benchmark and checks afterwards that its requests
 * were served. One PNG is encoded in memory and answers both picture routes, whatever name is
 * asked for. Loading goes through the shared image loader, with the event loop turning until the
 * results are in.
 */
#include "benchmarks/support/bench_platform.h"

#include "benchmarks/support/bench_timing.h"
#include "tests/support/async_test.h"
#include "velmora_foundation/core/images/image_loader.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace velmora::bench {

void servePictures(test::FakePlatform& server)
{
    QImage image(320, 320, QImage::Format_RGB32);
    image.fill(QColor(230, 160, 60));
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    server.on("GET", "/photos/{name}", test::FakeResponse::raw(200, picture, "image/png"));
    server.on("GET", "/item-type-images/{name}", test::FakeResponse::raw(200, picture, "image/png"));
    server.on("GET", "/item-types", test::FakeResponse::json(QJsonArray{}));
}

bool cachePictures(const QStringList& urls)
{
    // The loads are all started before the wait, so they share its one 30-second limit.
    std::vector<std::shared_ptr<test::Outcome<QImage>>> pictures;
    for (const QString& url : urls)
        pictures.push_back(test::start(ImageLoader::shared()->load(QUrl(url))));
    // Failure is asked about only once the outcomes are done, since a timeout ends the expression
    // first. An empty list gives true.
    return waitFor([&pictures] {
               return std::all_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture->done; });
           }) &&
           std::all_of(pictures.begin(), pictures.end(), [](const auto& picture) { return !picture->failed(); });
}

bool allRouted(const test::FakePlatform& server)
{
    for (const QString& request : server.unrouted())
        std::fprintf(stderr, "the fake platform has no route for %s\n", qPrintable(request));
    return server.unrouted().isEmpty();
}

} // namespace velmora::bench
