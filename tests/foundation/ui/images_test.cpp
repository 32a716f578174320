/*
 * Runs the picture views, the photo strip and the error texts against a fake server inside the
 * test program, which answers with pictures made in memory. The server lives for the whole class,
 * while each test row gets a new loader, an unused cache folder and an empty request log, so that
 * counts of requests start at zero. The server's address must reach Env before a view resolves its
 * own, and the loader must be shared before a view is built. The screen tests wait for the views
 * to reach their states, then grab widgets and compare single pixels with the theme's colours.
 */
#include "tests/support/fake_platform.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/images/image_error_text.h"
#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/image_strip.h"
#include "velmora_foundation/ui/net_image.h"
#include "velmora_foundation/ui/page_rest.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Solid fills for the served pictures. PNG loses nothing, so a pixel read back from a view can be
// compared for equality.
const QColor kGreen{0x2e, 0x7d, 0x32};
const QColor kBlue{0x15, 0x65, 0xc0};
// Read as alpha, red, green, blue: opaque, with 217, 58 and 43. It has to be opaque, because
// countColor() compares it with colours built from a pixel value, and those get an alpha of 255.
const QColor kAddRed = QColor::fromRgba(0xFFD93A2B);

// Encodes a one-colour picture in memory, as the body of a fake answer. RGB32 carries no
// transparency, so whatever shows through a view comes from the view and not from its picture.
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

// Renders the widget with its children and reads one pixel. The point counts pixels of the image,
// which match the widget's own coordinates at a device pixel ratio of 1.
QColor pixelOf(QWidget* widget, QPoint at)
{
    return QColor{widget->grab().toImage().pixel(at)};
}

// Counts exact matches only. The blended pixels on the smooth edges of an icon are left out, so
// callers ask for a low minimum such as "more than 10" and not for an exact number.
int countColor(QWidget* widget, const QColor& color)
{
    const QImage image = widget->grab().toImage();
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found += QColor{image.pixel(x, y)} == color ? 1 : 0;
    }
    return found;
}

// The interface language, Qt's layout direction and the theme of one screen test.
struct Themed
{
    // Declared first because the two members below take its address: members are built in this
    // order and destroyed in reverse, so the locale outlives both.
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    // The body runs once all the members exist, so the brightness of the row is forced on a
    // finished theme.
    Themed(const QString& code, VmBrightness brightness) : locale{code} { theme.forceBrightness(brightness); }
    const VmColors& colors() const { return theme.theme().colors(); }
    const AppL10n& l10n() const { return locale.l10n(); }
};

// A page in the theme's surface colour, the way screens hold these views.
struct Page
{
    // Must stay above the layout, whose initializer takes the window's address. The window then
    // owns the layout and the views added to it, and deletes them when the page goes.
    QWidget window;
    QVBoxLayout* layout{new QVBoxLayout(&window)};

    Page()
    {
        window.setAutoFillBackground(true);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(12);
    }
    // Call it once, after the views are added: the stretch goes in last and takes the height left
    // over, which keeps the views together at the top.
    void showAt(QSize size)
    {
        layout->addStretch();
        window.resize(size);
        window.show();
        // A failed check here returns from this helper only. The failure is recorded, but the
        // calling test runs on.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// One right-to-left and one left-to-right language, each in both brightnesses. The row names also
// end up in the names of the saved screens.
void addBrightnessRows()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<VmBrightness>("brightness");
    QTest::newRow("ar-light") << "ar" << VmBrightness::light;
    QTest::newRow("ar-dark") << "ar" << VmBrightness::dark;
    QTest::newRow("en-light") << "en" << VmBrightness::light;
    QTest::newRow("en-dark") << "en" << VmBrightness::dark;
}

// Adds the name of the running row, as in "net_image_states_ar-light", so that the rows of a test
// don't overwrite each other's picture. It has to be called from inside a test that has rows.
QString screenName(const QString& what)
{
    return what + QLatin1Char('_') + QString::fromLatin1(QTest::currentDataTag());
}

} // namespace

class ImagesTest : public QObject
{
    Q_OBJECT

    FakePlatform* m_server{nullptr};
    // Deleted with all it holds when the test object goes. The loader is declared after it and so
    // is destroyed before the folder.
    QTemporaryDir m_cacheDir;
    std::unique_ptr<ImageLoader> m_loader;

    // init() clears the server's log, so the number covers the running test row only.
    int requests(const QString& path) const { return m_server->count("GET", path); }

private Q_SLOTS:
    void initTestCase()
    {
        VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        // Pictures are served from the host's root, beside the API's "/v1".
        m_server = new FakePlatform(this, 0, QString());
        m_server->on("GET", "/media/green.png", FakeResponse::raw(200, pngOf({120, 120}, kGreen), "image/png"));
        m_server->on("GET", "/media/wide.png", FakeResponse::raw(200, pngOf({160, 60}, kBlue), "image/png"));
        m_server->on("GET", "/media/missing.png", FakeResponse::error(404, "NOT_FOUND"));
        // A request for this path stays open until a test answers it through pending(). That keeps
        // a view in its loading state for as long as a test needs to look at it.
        m_server->holdAll("GET", "/media/held.png");
        // The address is taken from the running server, so the server has to be built first. The
        // "/v1" is there on purpose: netImageAddresses() checks that it stays out of picture
        // addresses.
        Env::apply(QStringLiteral(R"({"apiUrl": "%1/v1/"})").arg(m_server->baseUrl()));
    }
    // Env is shared by the whole program, so the test address is taken out again once the last
    // test is done.
    void cleanupTestCase() { Env::reset(); }

    // Every test starts with nothing in memory and an empty disk cache.
    void init()
    {
        ImageLoader::Options options;
        // A random folder name for each row keeps the files of earlier rows out of reach. With a
        // picture found on disk, a test that expects one request would count none.
        options.diskCacheDir = m_cacheDir.filePath(QString::number(QRandomGenerator::global()->generate()));
        options.timeout = 5s;
        m_loader = std::make_unique<ImageLoader>(options);
        // Only the pointer is handed over: m_loader still owns the loader. Views find it through
        // this shared pointer, so it is set before the test body builds one.
        ImageLoader::setShared(m_loader.get());
        m_server->clearLog();
    }
    // Runs after the test function has returned, when the views on its stack are already
    // destroyed, so the loader goes after them.
    void cleanup() { m_loader.reset(); }

    // ---- NetImage ----

    void netImageStates_data() { addBrightnessRows(); }
    // Puts one view in each state side by side, then checks the sizes, the colours at chosen
    // points and which child widgets show.
    void netImageStates()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        Themed themed{code, brightness};
        const VmColors& c = themed.colors();

        Page page;
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        auto* loading = new NetImage("/media/held.png", 64, 12);
        auto* loaded = new NetImage("/media/green.png", 64, 12);
        auto* failed = new NetImage("/media/missing.png", 64, 12);
        // The last argument widens the box to 120 while its height stays 64. The address has no
        // leading slash, unlike the three others.
        auto* wide = new NetImage("media/wide.png", 64, 12, 120.0);
        for (QWidget* view : {static_cast<QWidget*>(loading), static_cast<QWidget*>(loaded),
                              static_cast<QWidget*>(failed), static_cast<QWidget*>(wide)})
            row->addWidget(view);
        row->addStretch();
        page.layout->addLayout(row);
        page.showAt({420, 110});

        QTRY_COMPARE(loaded->state(), NetImage::State::loaded);
        QTRY_COMPARE(failed->state(), NetImage::State::failed);
        QTRY_COMPARE(wide->state(), NetImage::State::loaded);
        // Checked after the three others have settled: the request still held did not keep them
        // from finishing.
        QCOMPARE(loading->state(), NetImage::State::loading);
        QCOMPARE(loading->size(), QSize(64, 64));
        QCOMPARE(wide->size(), QSize(120, 64));

        // Loading: the box in surfaceLow with a turning spinner in its middle.
        QCOMPARE(pixelOf(loading, {32, 4}), c.surfaceLow);
        auto* spinner = loading->findChild<ProgressSpinner*>();
        QVERIFY(spinner && spinner->isVisible() && spinner->isSpinning());
        // QRect::center() rounds to whole pixels, so boxes of even and odd size can be one pixel
        // apart and still count as centred.
        QVERIFY((spinner->geometry().center() - loading->rect().center()).manhattanLength() <= 1);
        // Loaded: the picture, with the corners cut round (the page shows through).
        QCOMPARE(pixelOf(loaded, {32, 32}), kGreen);
        QCOMPARE(pixelOf(loaded, {0, 0}), c.surface);
        // The spinner is hidden and not deleted: findChild() must still return it here, or this
        // line would follow a null pointer.
        QVERIFY(!loaded->findChild<ProgressSpinner*>()->isVisible());
        // Failed: the picture icon in textMuted on surfaceLow; no text at all.
        QCOMPARE(pixelOf(failed, {32, 4}), c.surfaceLow);
        QVERIFY(countColor(failed, c.textMuted) > 20);
        QVERIFY(failed->findChildren<QLabel*>().isEmpty());
        // A wide box shows a larger picture scaled down to fit, centred: 160 × 60 becomes 120 × 45.
        QCOMPARE(pixelOf(wide, {60, 32}), kBlue);
        QCOMPARE(pixelOf(wide, {60, 4}), c.surface);

        QVERIFY(saveScreen(&page.window, screenName("net_image_states")));
    }

    void netImageAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("path with slash") << "/media/green.png";
        QTest::newRow("path without slash") << "media/green.png";
        QTest::newRow("absolute address") << "ABSOLUTE";
    }
    void netImageAddresses()
    {
        QFETCH(QString, url);
        // The full address is known only from the running server, so the row carries a marker word
        // that is replaced here.
        if (url == u"ABSOLUTE")
            url = m_server->baseUrl() + "/media/green.png";
        NetImage image{url, 40, 8};
        QCOMPARE(image.address(), m_server->baseUrl() + "/media/green.png");
        // The view is never shown: it loads its picture from the moment it is built.
        QTRY_COMPARE(image.state(), NetImage::State::loaded);
        // The API's own path "/v1" is not part of a picture's address.
        QCOMPARE(requests("/media/green.png"), 1);
        // The total over all paths is 1 as well, so nothing was asked under another address, such
        // as one with "/v1" in it.
        QCOMPARE(m_server->requests().size(), 1);
    }

    void netImageSharesDownloadsAndShowsCachedPicturesAtOnce()
    {
        // Both views are built before the event loop runs, so the second one asks while the first
        // download is still under way. The two spellings resolve to one address and share one
        // request.
        NetImage first{"/media/green.png", 40, 8};
        NetImage second{"media/green.png", 40, 8};
        QTRY_COMPARE(first.state(), NetImage::State::loaded);
        QTRY_COMPARE(second.state(), NetImage::State::loaded);
        QCOMPARE(requests("/media/green.png"), 1);

        // Built again (a screen rebuilding): the picture is there from the start.
        NetImage again{"/media/green.png", 40, 8};
        // A plain comparison, not a waiting one: the state must be right before the event loop has
        // run at all.
        QCOMPARE(again.state(), NetImage::State::loaded);
        QCOMPARE(requests("/media/green.png"), 1);

        // A new address replaces the picture; the old answer never comes back over it.
        again.setUrl("/media/missing.png");
        QCOMPARE(again.state(), NetImage::State::loading);
        QTRY_COMPARE(again.state(), NetImage::State::failed);
        // The failed address leaves no picture behind, so the green one shown before is not kept
        // under the new address.
        QVERIFY(again.image().isNull());
    }

    // On a page that rests the picture at its full size goes and what was painted stays, at the same
    // size and place; resized, the picture is read again.
    void netImageOnARestingPageKeepsWhatItPainted()
    {
        Page page;
        auto* boxed = new NetImage{"/media/green.png", 40, 8};
        // The optional address picks the constructor that takes a fallback. Such a view has no
        // fixed box and takes its size from the picture, which is why its size hint is followed
        // below.
        auto* free = new NetImage{std::optional<QString>("/media/green.png"), new QLabel("-")};
        page.layout->addWidget(boxed);
        page.layout->addWidget(free);
        page.showAt({200, 200});
        QTRY_VERIFY(boxed->state() == NetImage::State::loaded && free->state() == NetImage::State::loaded);
        // Taken while the full pictures are still there, as the reference for what the resting
        // page must go on showing.
        const QImage before = page.window.grab().toImage();
        const QSize hint = free->sizeHint();

        PageRest::tell(&page.window);
        QVERIFY(boxed->image().isNull() && free->image().isNull());
        // The loader's decoded copy has to go too: the memory would stay in use if only the views
        // let go of theirs.
        QVERIFY(!m_loader->cached(QUrl(boxed->address())));
        QCOMPARE(boxed->state(), NetImage::State::loaded);
        QCOMPARE(free->sizeHint(), hint);
        // What was painted is drawn again from a copy, so a tiny difference in colour is accepted.
        QVERIFY(largestDifference(page.window.grab().toImage(), before) <= 2);

        // Half the width no longer fits the kept painting, so the view must fetch its picture
        // again. It arrives later, hence the waiting check.
        free->setFixedWidth(free->width() / 2);
        QTRY_VERIFY(!free->image().isNull());
        QCOMPARE(free->state(), NetImage::State::loaded);
    }

    // A view resting on what it painted reads its picture again when it is given another size, once
    // however many resizes follow while the picture is on its way, and again after it is back.
    void aRestedPictureIsReadAgainOnceAtATime()
    {
        QWidget view;
        view.resize(40, 30);
        RestedPicture rested;
        // With nothing at rest there is nothing to read again, whatever the size.
        QVERIFY(!rested.needsReload({20, 20}));
        const auto fill = [](QPainter& painter) { painter.fillRect(0, 0, 40, 30, kGreen); };
        rested.rest(RestedPicture::paintedAt(&view, fill), QUrl(m_server->baseUrl() + "/media/green.png"));
        QCOMPARE(rested.isNull(), false);
        QVERIFY(!rested.needsReload({40, 30}));
        // needsReload() is more than a question: answering true also notes that the picture is on
        // its way. So 20 × 20 gives true, and 30 × 20 right after it gives false, though it
        // differs from the painted 40 × 30 too.
        QVERIFY(rested.needsReload({20, 20}));
        QVERIFY(!rested.needsReload({30, 20}));
        // The old painting is kept while the picture is on its way, so the view still has
        // something to show.
        QVERIFY(!rested.isNull());
        // Clearing and resting again stands for the picture having come back and the page resting
        // once more. The note is gone with it, and the same 30 × 20 now gives true.
        rested.clear();
        rested.rest(RestedPicture::paintedAt(&view, fill), QUrl(m_server->baseUrl() + "/media/green.png"));
        QVERIFY(rested.needsReload({30, 20}));
    }

    // A page that rests lets go of its own pictures only: the page on screen keeps the decoded
    // pictures it shows (a view made there again shows its picture at once) and its drawings.
    void aRestingPageLeavesThePageOnScreenItsPictures()
    {
        Page shown;
        Page resting;
        auto* green = new NetImage{"/media/green.png", 40, 8};
        auto* wide = new NetImage{"/media/wide.png", 40, 8};
        shown.layout->addWidget(green);
        resting.layout->addWidget(wide);
        shown.showAt({200, 200});
        resting.showAt({200, 200});
        QTRY_VERIFY(green->state() == NetImage::State::loaded && wide->state() == NetImage::State::loaded);
        QPixmap drawing(8, 8);
        drawing.fill(kGreen);
        const QString drawn = QStringLiteral("drawing-on-screen");
        // QPixmapCache is one cache for the whole program. An entry that belongs to neither page
        // would reveal a resting page that empties it all.
        QPixmapCache::insert(drawn, drawing);

        PageRest::tell(&resting.window);
        QVERIFY(wide->image().isNull() && !m_loader->cached(QUrl(wide->address())));
        QVERIFY(!green->image().isNull());
        NetImage again{"/media/green.png", 40, 8};
        // Loaded without waiting, so the decoded picture was still in memory. The request count
        // below could not show that alone, since a copy on disk would also save a request.
        QCOMPARE(again.state(), NetImage::State::loaded);
        QVERIFY(QPixmapCache::find(drawn, &drawing));
        QCOMPARE(requests("/media/green.png"), 1);
    }

    void netImageFailureIsNotRetried()
    {
        NetImage image{"/media/missing.png", 40, 8};
        QTRY_COMPARE(image.state(), NetImage::State::failed);
        // No retry follows: one would be under way, or answered, once the loader is idle.
        QVERIFY(waitUntilIdle(*m_loader));
        // Checked a second time after the wait, so that a view which had gone back to loading
        // would be noticed.
        QCOMPARE(image.state(), NetImage::State::failed);
        QCOMPARE(requests("/media/missing.png"), 1);
    }

    void netImageWithoutAddressAsksNothing()
    {
        NetImage image{QString(), 40, 8};
        // Without an address the view has failed from the start, with no event loop run. The
        // constructor with a fallback ends in State::fallback instead, as the tests further down
        // check.
        QCOMPARE(image.state(), NetImage::State::failed);
        // No request goes out: one would be under way, or answered, once the loader is idle.
        QVERIFY(waitUntilIdle(*m_loader));
        QVERIFY(m_server->requests().isEmpty());
    }

    void netImageOutlivedByItsDownload()
    {
        // The view goes while its picture is still on the way: nothing is touched when it arrives.
        auto* image = new NetImage("/media/held.png", 40, 8);
        // Waits until the request has reached the server. Deleted earlier, the view might go
        // before there was a download to outlive it.
        QTRY_COMPARE(m_server->pending().size(), 1);
        delete image;
        m_server->pending().first()->respond(FakeResponse::raw(200, pngOf({4, 4}, kGreen), "image/png"));
        // The picture still lands in the loader's memory: the download belongs to the loader and
        // not to the view. Waiting for it also proves that the answer was handled after the
        // delete.
        QTRY_VERIFY(m_loader->cached(QUrl(m_server->baseUrl() + "/media/held.png")));
    }

    // ---- NetImage standing back for another view ----

    void netImageWithoutAddressShowsFallbackWithoutRequest_data()
    {
        QTest::addColumn<std::optional<QString>>("url");
        // An optional without a value and one that holds a null string must both count as "no
        // address".
        QTest::newRow("none") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
    }
    void netImageWithoutAddressShowsFallbackWithoutRequest()
    {
        QFETCH(std::optional<QString>, url);
        QWidget window;
        auto* photo = new NetImage(url, new QLabel("VM"), &window);
        // isVisible() is true only when the parents are shown as well, so the window has to be
        // shown before the fallback is checked.
        window.show();
        QCOMPARE(photo->state(), NetImage::State::fallback);
        QVERIFY(photo->fallback()->isVisible());
        // No request goes out: one would be under way, or answered, once the loader is idle.
        QVERIFY(waitUntilIdle(*m_loader));
        QVERIFY(m_server->requests().isEmpty());
    }

    void netImageWithFallbackStates_data() { addBrightnessRows(); }
    void netImageWithFallbackStates()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        Themed themed{code, brightness};
        const VmColors& c = themed.colors();

        // Builds a new label for each view, because a widget can have only one parent. It asks for
        // at least 64 × 64.
        const auto initials = [](const QString& text) {
            auto* label = new QLabel(text);
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumSize(64, 64);
            return label;
        };
        Page page;
        auto* row = new QHBoxLayout;
        auto* loading = new NetImage(QString("/media/held.png"), initials("A"));
        auto* loaded = new NetImage(QString("/media/wide.png"), initials("B"));
        auto* failed = new NetImage(QString("/media/missing.png"), initials("C"));
        row->addWidget(loading);
        row->addWidget(loaded);
        row->addWidget(failed);
        row->addStretch();
        page.layout->addLayout(row);
        page.showAt({420, 120});

        QTRY_COMPARE(loaded->state(), NetImage::State::loaded);
        QTRY_COMPARE(failed->state(), NetImage::State::failed);
        QCOMPARE(loading->state(), NetImage::State::loading);
        QCOMPARE(pixelOf(loading, {2, 2}), c.surfaceLow);
        QVERIFY(!loading->fallback()->isVisible());
        // Loaded: the picture at its own size, the fallback hidden.
        QCOMPARE(loaded->sizeHint(), QSize(160, 60));
        // The layout gives the view its new width only after the picture has arrived and the event
        // loop has run, so this check waits.
        QTRY_COMPARE(loaded->width(), 160);
        QVERIFY(!loaded->fallback()->isVisible());
        QCOMPARE(pixelOf(loaded, loaded->rect().center()), kBlue);
        // The height keeps the picture's proportions: 60 × 80 / 160 = 30.
        QCOMPARE(loaded->heightForWidth(80), 30);
        // Failed: the fallback stands in.
        QVERIFY(failed->fallback()->isVisible());

        QVERIFY(saveScreen(&page.window, screenName("net_photo_states")));
    }

    // ---- ImageStrip ----

    void stripShowsTheAddTileBelowMax_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<bool>("addTile");
        QTest::newRow("none") << 0 << true;
        QTest::newRow("nine") << 9 << true;
        // With the maximum of 10 passed below, nine photos leave room for one more and ten leave
        // none.
        QTest::newRow("ten") << 10 << false;
    }
    void stripShowsTheAddTileBelowMax()
    {
        QFETCH(int, photos);
        QFETCH(bool, addTile);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        const QStringList urls(photos, QStringLiteral("/media/green.png"));
        // The fields in order: the addresses, the add action, the remove action, whether an upload
        // is running, the most photos allowed, and the start of the object names that the tiles
        // are found by.
        auto* strip = new ImageStrip(AppL10n::of(u"en"), {urls, [] {}, [](int) {}, false, 10, "item-image"});
        layout->addWidget(strip);
        window.resize(900, 300);
        window.show();
        for (int i = 0; i < photos; ++i) {
            QVERIFY(window.findChild<NetImage*>(QStringLiteral("item-image-%1").arg(i)));
            QVERIFY(window.findChild<QAbstractButton*>(QStringLiteral("item-image-remove-%1").arg(i)));
        }
        // Positions count from 0, so this one is just past the last photo and must have no tile.
        QVERIFY(!window.findChild<NetImage*>(QStringLiteral("item-image-%1").arg(photos)));
        auto* add = window.findChild<QAbstractButton*>("item-image-add");
        // The add tile is there even at the maximum. It is hidden and not left out, so the test
        // can look it up in every row.
        QVERIFY(add);
        QCOMPARE(add->isVisible(), addTile);
    }

    void stripRemoveRenumbersTheTiles()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QList<int> removed;
        QStringList urls{"/media/green.png", "/media/wide.png", "/media/missing.png"};
        // Built without actions first, because the remove action set below needs the strip itself.
        auto* strip = new ImageStrip(AppL10n::of(u"en"), {urls, {}, {}, false, 10, "item-image"});
        // The screen drops the photo and gives the strip its new list, from inside the click.
        ImageStrip::Fields fields = strip->fields();
        fields.onRemove = [&](int position) {
            removed << position;
            ImageStrip::Fields next = strip->fields();
            next.urls.removeAt(position);
            strip->setFields(next);
        };
        strip->setFields(fields);
        layout->addWidget(strip);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(window.findChild<QAbstractButton*>("item-image-remove-0"), Qt::LeftButton);
        QCOMPARE(removed, QList<int>{0});
        // The surplus tile may be deleted only once the click is over and the event loop runs, so
        // its going is waited for. The list is now wide, missing.
        QTRY_VERIFY(!window.findChild<NetImage*>("item-image-2"));
        QVERIFY(!window.findChild<QAbstractButton*>("item-image-remove-2"));
        QCOMPARE(window.findChild<NetImage*>("item-image-0")->url(), QString("/media/wide.png"));
        QCOMPARE(window.findChild<NetImage*>("item-image-1")->url(), QString("/media/missing.png"));

        // The renumbered button removes what now sits at its position.
        QTest::mouseClick(window.findChild<QAbstractButton*>("item-image-remove-1"), Qt::LeftButton);
        // The missing picture began at position 2. A button that kept its first number would have
        // reported 2 here and not 1.
        QCOMPARE(removed, (QList<int>{0, 1}));
        QCOMPARE(strip->fields().urls, QStringList{"/media/wide.png"});
    }

    void stripWhileBusy()
    {
        int added = 0;
        QList<int> removed;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* strip = new ImageStrip(
            AppL10n::of(u"en"),
            {{"/media/green.png"}, [&] { ++added; }, [&](int i) { removed << i; }, true, 10, "item-image"});
        layout->addWidget(strip);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* add = window.findChild<QAbstractButton*>("item-image-add");
        // This pointer is used again after setFields(), so the add tile and its spinner must be
        // updated in place and not built anew.
        auto* spinner = add->findChild<ProgressSpinner*>();
        QVERIFY(spinner && spinner->isVisible() && spinner->isSpinning());
        QCOMPARE(spinner->size(), QSize(22, 22));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(added, 0);
        QTest::mouseClick(window.findChild<QAbstractButton*>("item-image-remove-0"), Qt::LeftButton);
        // Removing still works during an upload; only adding is blocked. The action just notes the
        // position, so the photo stays in the strip.
        QCOMPARE(removed, QList<int>{0});

        // The upload ends: the icon is back and the tile works.
        ImageStrip::Fields fields = strip->fields();
        fields.busy = false;
        strip->setFields(fields);
        QVERIFY(!spinner->isVisible());
        QVERIFY(countColor(add, kAddRed) > 10);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(added, 1);
    }

    void stripWithoutAddActionIsMutedAndInert()
    {
        Themed themed{"en", VmBrightness::light};
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The empty braces in second place give an add action with no function in it. Calling that
        // would throw std::bad_function_call, so the strip must check before it calls.
        auto* strip = new ImageStrip(themed.l10n(), {{}, {}, [](int) {}, false, 10, "item-image"});
        layout->addWidget(strip);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* add = window.findChild<QAbstractButton*>("item-image-add");
        QVERIFY(add->isVisible());
        // The red stands for a tile that can be used: not one pixel of it may be left when there
        // is no action.
        QCOMPARE(countColor(add, kAddRed), 0);
        QVERIFY(countColor(add, themed.colors().textMuted) > 10);
        QTest::mouseClick(add, Qt::LeftButton); // nothing to call, nothing breaks
        QVERIFY(add->findChild<ProgressSpinner*>()->isHidden());
    }

    void stripTooltips_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("add");
        QTest::newRow("ar") << "ar"
                            << "إزالة الصورة"
                            << "إضافة صورة";
        QTest::newRow("fr") << "fr"
                            << "Retirer la photo"
                            << "Ajouter une photo";
        QTest::newRow("en") << "en"
                            << "Remove photo"
                            << "Add photo";
    }
    void stripTooltips()
    {
        QFETCH(QString, code);
        QFETCH(QString, remove);
        QFETCH(QString, add);
        // Starts in Arabic whatever the row, so the French and English rows pass only if setL10n()
        // rewrites the tooltips of buttons that already exist.
        ImageStrip strip{AppL10n::of(u"ar"), {{"/media/green.png"}, [] {}, [](int) {}, false, 10, "p"}};
        strip.setL10n(AppL10n::of(code));
        QCOMPARE(strip.findChild<QAbstractButton*>("p-remove-0")->toolTip(), remove);
        QCOMPARE(strip.findChild<QAbstractButton*>("p-add")->toolTip(), add);
    }

    // Tiles 72 apart by 8, wrapping; remove buttons on the top end corner, 6 pixels out.
    void stripGeometry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void stripGeometry()
    {
        QFETCH(QString, code);
        Themed themed{code, VmBrightness::light};
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        const QStringList urls(4, QStringLiteral("/media/green.png"));
        auto* strip = new ImageStrip(themed.l10n(), {urls, [] {}, [](int) {}, false, 10, "t"});
        layout->addWidget(strip);
        layout->addStretch();
        // Room for three tiles in a row: 6 + 3 × 72 + 2 × 8 = 238.
        window.resize(240, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const bool rtl = code == u"ar";
        const auto tile = [&](int i) { return strip->findChild<QWidget*>(QStringLiteral("t-%1").arg(i))->geometry(); };
        const auto button = [&](int i) {
            return strip->findChild<QWidget*>(QStringLiteral("t-remove-%1").arg(i))->geometry();
        };
        QCOMPARE(tile(0).size(), QSize(72, 72));
        // The first row starts 6 down, which leaves room for the remove buttons that stick out
        // above the tiles.
        QCOMPARE(tile(0).top(), 6);
        QCOMPARE(tile(1).top(), 6);
        // One tile and one gap, 72 + 8. The sign depends on the direction, so it is dropped here
        // and the order is checked on the next line.
        QCOMPARE(qAbs(tile(1).left() - tile(0).left()), 80);
        QCOMPARE(tile(0).left() < tile(1).left(), !rtl);
        // The fourth tile and the add tile wrap onto the second row, 8 below.
        QCOMPARE(tile(3).top(), 6 + 72 + 8);
        QCOMPARE(tile(3).left(), tile(0).left());
        QCOMPARE(strip->findChild<QWidget*>("t-add")->geometry().top(), 6 + 72 + 8);
        // Two rows make 158: the 6 pixels are added above the first row only, with nothing below
        // the last.
        QCOMPARE(strip->height(), 6 + 72 + 8 + 72);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(button(i).size(), QSize(26, 26));
            QCOMPARE(button(i).top(), tile(i).top() - 6);
            // The end corner is on the left in Arabic and on the right in English. right() is the
            // last pixel inside a rectangle for both the tile and its button, so the distance of 6
            // holds as it stands.
            if (rtl)
                QCOMPARE(button(i).left(), tile(i).left() - 6);
            else
                QCOMPARE(button(i).right(), tile(i).right() + 6);
        }
    }

    void stripScreens_data() { addBrightnessRows(); }
    void stripScreens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        Themed themed{code, brightness};
        const VmColors& c = themed.colors();
        Page page;
        auto* idle = new ImageStrip(themed.l10n(), {{"/media/green.png", "/media/wide.png", "/media/missing.png"},
                                                    [] {},
                                                    [](int) {},
                                                    false,
                                                    10,
                                                    "item-image"});
        // Another name prefix than the first strip's: both are in one window, and the lookups
        // below go by name through all of it.
        auto* busy = new ImageStrip(themed.l10n(), {{"/media/green.png"}, [] {}, [](int) {}, true, 10, "busy-image"});
        page.layout->addWidget(idle);
        page.layout->addWidget(busy);
        page.showAt({420, 240});
        QTRY_COMPARE(page.window.findChild<NetImage*>("item-image-0")->state(), NetImage::State::loaded);
        QTRY_COMPARE(page.window.findChild<NetImage*>("item-image-2")->state(), NetImage::State::failed);

        // The remove button: an error disc ringed in surface.
        auto* remove = page.window.findChild<QAbstractButton*>("item-image-remove-0");
        // Column 13 is the middle of the 26 pixel button. Going down it, row 1 is still the ring
        // and row 3 already the disc.
        QCOMPARE(pixelOf(remove, {13, 3}), c.error);
        QCOMPARE(pixelOf(remove, {13, 1}), c.surface);
        QVERIFY(countColor(remove, c.onError) > 5);
        // The add tile: outlined, with the red icon.
        auto* add = page.window.findChild<QAbstractButton*>("item-image-add");
        // The middle of the top edge of the 72 pixel tile, away from its corners, where the
        // outline runs straight.
        QCOMPARE(pixelOf(add, {36, 0}), c.outline);
        QVERIFY(countColor(add, kAddRed) > 10);

        QVERIFY(saveScreen(&page.window, screenName("image_strip")));
    }

    // ---- imageErrorText ----

    void errorTexts_data()
    {
        // The expected text of each error in the three languages; the columns must keep the order
        // in which errorTexts() fetches them.
        QTest::addColumn<ImageError>("error");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("ar");
        QTest::newRow("unsupported") << ImageError::unsupported << "Accepted formats: JPEG, PNG or WEBP"
                                     << "Formats acceptés : JPEG, PNG ou WEBP"
                                     << "الصيغ المقبولة: JPEG أو PNG أو WEBP";
        QTest::newRow("tooLarge") << ImageError::tooLarge << "Photo is larger than 5 MB"
                                  << "La photo dépasse 5 Mo"
                                  << "الصورة أكبر من 5 ميغابايت";
        QTest::newRow("tooMany") << ImageError::tooMany << "Maximum number of photos reached"
                                 << "Nombre maximal de photos atteint"
                                 << "بلغت الحد الأقصى لعدد الصور؛ احذف ما لا تحتاجه";
        QTest::newRow("network") << ImageError::network << "Cannot reach the server. Make sure it is running."
                                 << "Impossible de joindre le serveur. Vérifiez qu'il est démarré."
                                 << "تعذّر الاتصال بالخادم. تأكد أنه يعمل.";
        QTest::newRow("forbidden") << ImageError::forbidden << "You are not allowed to do this."
                                   << "Vous n'avez pas le droit d'effectuer cette action."
                                   << "ليست لك صلاحية هذا الإجراء.";
        QTest::newRow("generic") << ImageError::generic << "An unexpected error occurred."
                                 << "Une erreur inattendue est survenue."
                                 << "حدث خطأ غير متوقع.";
        // Even "no error" has a text, the same as the generic one, so a caller that passes it by
        // mistake still shows a sentence.
        QTest::newRow("none") << ImageError::none << "An unexpected error occurred."
                              << "Une erreur inattendue est survenue."
                              << "حدث خطأ غير متوقع.";
    }
    void errorTexts()
    {
        QFETCH(ImageError, error);
        QFETCH(QString, en);
        QFETCH(QString, fr);
        QFETCH(QString, ar);
        // The language is passed in with the texts, so one row can check all of them without
        // changing the program's locale.
        QCOMPARE(imageErrorText(AppL10n::of(u"en"), error), en);
        QCOMPARE(imageErrorText(AppL10n::of(u"fr"), error), fr);
        QCOMPARE(imageErrorText(AppL10n::of(u"ar"), error), ar);
        // Any other language reads Arabic.
        QCOMPARE(imageErrorText(AppL10n::of(u"de"), error), ar);
    }
};

// Creates the QApplication that widgets need and runs the private slots. The moc file is included
// below because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ImagesTest)
#include "images_test.moc"
