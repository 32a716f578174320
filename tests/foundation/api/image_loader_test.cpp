/*
 * Loads pictures from an in-process server through ImageLoader and checks what the caller gets,
 * what the server sees and what is kept. The server's request counts are the main evidence: they
 * tell a new download from a picture served out of memory or disk. Failures show up as a null
 * image, and the tests check that they are not remembered. The last test covers the shared loader,
 * which is state of the whole process and has to be back to its former value afterwards.
 */
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/images/image_loader.h"

#include <QBuffer>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QColor kGreen{0x2e, 0x7d, 0x32};

// Encodes a picture of one colour in memory. PNG is lossless and RGB32 is opaque, so a decoded
// pixel can be compared exactly with the colour put in. The fill is needed because a new QImage
// starts with uninitialised pixels.
QByteArray pngOf(QSize size, const QColor& color)
{
    QImage image{size, QImage::Format_RGB32};
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer{&bytes};
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture server at the host's root (pictures live outside the API's "/v1").
struct ImageLoaderRig
{
    // The loader is declared last and so destroyed first, before the server and the folder it
    // works with.
    QTemporaryDir cacheDir;
    FakePlatform server{nullptr, 0, QString()};
    std::unique_ptr<ImageLoader> loader;

    ImageLoaderRig()
    {
        server.on("GET", "/media/dish.png", FakeResponse::raw(200, pngOf({40, 30}, kGreen), "image/png"));
        loader = makeLoader();
    }
    // Each call gives a loader with its own memory but the same disk folder, which lets a test
    // imitate a restart of the program.
    std::unique_ptr<ImageLoader> makeLoader() const
    {
        ImageLoader::Options options;
        options.diskCacheDir = cacheDir.path();
        // Bounds the loads of routes that are held open, so a test of a missing answer ends soon.
        options.timeout = 400ms;
        return std::make_unique<ImageLoader>(options);
    }
    QUrl url(const QString& path) const { return QUrl(server.baseUrl() + path); }
};

} // namespace

class ImageLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsAndDecodesWithoutTheSessionToken()
    {
        ImageLoaderRig rig;
        auto load = start(rig.loader->load(rig.url("/media/dish.png")));
        VM_AWAIT(load);
        const QImage image = *load->value;
        QCOMPARE(image.size(), QSize(40, 30));
        // The middle of the 40 by 30 picture: this proves the pixels were decoded, not just the
        // size read.
        QCOMPARE(QColor(image.pixel(20, 15)), kGreen);
        const auto sent = rig.server.requests("GET", "/media/dish.png");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0].header("Authorization").isEmpty());
    }

    void viewsAskingTogetherShareOneDownload()
    {
        ImageLoaderRig rig;
        rig.server.holdAll("GET", "/media/slow.png");
        auto first = start(rig.loader->load(rig.url("/media/slow.png")));
        auto second = start(rig.loader->load(rig.url("/media/slow.png")));
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // Answered only after both loads have started, so the second one finds the first still
        // under way.
        rig.server.pending().first()->respond(FakeResponse::raw(200, pngOf({8, 8}, Qt::red), "image/png"));
        VM_AWAIT(first);
        VM_AWAIT(second);
        QCOMPARE(first->value->size(), QSize(8, 8));
        QCOMPARE(second->value->size(), QSize(8, 8));
        QCOMPARE(rig.server.count("GET", "/media/slow.png"), 1);
    }

    void aLoadedPictureComesFromMemoryThenFromDisk()
    {
        ImageLoaderRig rig;
        const QUrl url = rig.url("/media/dish.png");
        QVERIFY(!rig.loader->cached(url));
        auto first = start(rig.loader->load(url));
        VM_AWAIT(first);
        QVERIFY(rig.loader->cached(url));

        auto again = start(rig.loader->load(url));
        // Checked before the event loop runs again, so a load that had to wait for disk or network
        // would fail here.
        QVERIFY(again->done); // from memory, without waiting
        QCOMPARE(again->value->size(), QSize(40, 30));

        // A new run of the program: nothing in memory, the file on disk.
        rig.loader = rig.makeLoader();
        // The file is on disk by now, yet the answer is no: cached() speaks for memory alone.
        QVERIFY(!rig.loader->cached(url));
        auto fromDisk = start(rig.loader->load(url));
        VM_AWAIT(fromDisk);
        QCOMPARE(fromDisk->value->size(), QSize(40, 30));
        // Three loads and one request: the second came from memory and the third from disk.
        QCOMPARE(rig.server.count("GET", "/media/dish.png"), 1);
    }

    void failuresGiveANullPictureAndAreTriedAgain_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind"); // 0 answer, 1 hold, 2 close midway
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404") << "/media/gone.png" << 0 << 404 << QByteArray("{}");
        // The body is a valid PNG, so only the status can make this load fail.
        QTest::newRow("500 with a picture") << "/media/err.png" << 0 << 500 << pngOf({4, 4}, Qt::blue);
        // Here the status and the declared type are fine, so the failure has to come from
        // decoding.
        QTest::newRow("not a picture") << "/media/text.png" << 0 << 200 << QByteArray("<html>nope</html>");
        QTest::newRow("empty body") << "/media/empty.png" << 0 << 200 << QByteArray();
        QTest::newRow("no answer in time") << "/media/held.png" << 1 << 0 << QByteArray();
        QTest::newRow("connection closed") << "/media/cut.png" << 2 << 0 << QByteArray();
    }
    void failuresGiveANullPictureAndAreTriedAgain()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ImageLoaderRig rig;
        // Status and body matter only for kind 0. The row "no answer in time" has kind 1, so its
        // request is held until the loader's 400 ms run out.
        const FakeResponse response = kind == 1   ? FakeResponse::hold()
                                      : kind == 2 ? FakeResponse::closeMidway()
                                                  : FakeResponse::raw(status, body, "image/png");
        rig.server.on("GET", path, response);
        auto load = start(rig.loader->load(rig.url(path)));
        VM_AWAIT(load);
        QVERIFY(load->value->isNull());
        QVERIFY(!rig.loader->cached(rig.url(path)));
        // Qt itself sends a GET again once when the connection drops before any answer.
        const int asked = rig.server.count("GET", path);

        auto again = start(rig.loader->load(rig.url(path)));
        VM_AWAIT(again);
        QVERIFY(again->value->isNull());
        // Compared with the earlier count, not a fixed number: if the dropped connection was
        // already asked for twice, the second load must bring the count to at least 3.
        QVERIFY(rig.server.count("GET", path) > asked);
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/a.png";
        // This path exists on the server, but without a scheme and host it names no web address.
        QTest::newRow("relative") << "/media/dish.png";
        QTest::newRow("data") << "data:image/png;base64,AAAA";
        QTest::newRow("empty") << "";
    }
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        ImageLoaderRig rig;
        auto load = start(rig.loader->load(QUrl(address)));
        // The refusal is immediate: the load is done before the event loop gets a turn.
        QVERIFY(load->done);
        QVERIFY(load->value->isNull());
        QVERIFY(rig.server.requests().isEmpty());
    }

    void destroyingTheLoaderEndsItsDownloads()
    {
        ImageLoaderRig rig;
        rig.server.holdAll("GET", "/media/slow.png");
        auto load = start(rig.loader->load(rig.url("/media/slow.png")));
        // The request must be under way first, or the reset would not be ending a real download.
        QTRY_COMPARE(rig.server.pending().size(), 1);
        rig.loader.reset();
        VM_AWAIT(load);
        QVERIFY(load->value->isNull());
    }

    void theSharedLoaderCanBeReplaced()
    {
        // Fetched before any replacement, to compare with once the rig is gone.
        ImageLoader* own = ImageLoader::shared();
        QVERIFY(own);
        QVERIFY(own->options().diskCacheDir.isEmpty()); // a test run keeps nothing in the user's folders
        {
            ImageLoaderRig rig;
            // The rig keeps ownership, and its end at the closing brace destroys the loader.
            // Nothing here resets the shared pointer by hand, so the return to the former loader
            // must follow from that destruction.
            ImageLoader::setShared(rig.loader.get());
            QCOMPARE(ImageLoader::shared(), rig.loader.get());
        }
        // Gone with its owner: back to the application's own.
        QCOMPARE(ImageLoader::shared(), own);
    }
};

QTEST_MAIN(ImageLoaderTest)
#include "image_loader_test.moc"
