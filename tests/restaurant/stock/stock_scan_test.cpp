// Barcodes reach the stock screens three ways: a handheld reader typing into the field, a person
// typing, and the camera. The camera's frames are pictures made with ZXing's own writer, turned and
// spoiled with noise as a phone held by hand gives them, fed through a frame source of the test.
#include "tests/support/async_test.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/frame_decoder.h"
#include "velmora_restaurant/stock/ui/barcode_scan_page.h"
#include "velmora_restaurant/stock/ui/camera_opener.h"
#include "velmora_restaurant/stock/ui/scan_field.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kEan = QStringLiteral("4006381333931");
const QString kCode128 = QStringLiteral("VLM-RICE-25KG");

// A printed label: the code drawn by ZXing's writer, black on white.
QImage label(ZXing::BarcodeFormat format, const QString& text, int width, int height)
{
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(12);
    const ZXing::BitMatrix bits = writer.encode(text.toStdString(), width, height);
    QImage image(bits.width(), bits.height(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y) {
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return image;
}

// What a camera sees: the labels on a grey counter, turned by `angle` degrees, with sensor noise.
QImage photo(const QList<QImage>& labels, double angle, int noise)
{
    QImage frame(960, 720, QImage::Format_RGB32);
    frame.fill(qRgb(170, 170, 165));
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const int step = frame.width() / std::max(1, int(labels.size()));
        for (int i = 0; i < labels.size(); ++i) {
            painter.save();
            painter.translate(step * i + step / 2.0, frame.height() / 2.0);
            painter.rotate(angle);
            painter.drawImage(QPointF(-labels[i].width() / 2.0, -labels[i].height() / 2.0), labels[i]);
            painter.restore();
        }
    }
    QRandomGenerator random(43);
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int shift = noise ? random.bounded(-noise, noise + 1) : 0;
            const int grey = qBound(0, qGray(line[x]) + shift, 255);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return frame;
}

// The reader of the camera's frames, from the camera's library as built.
BarcodeReader builtReader()
{
    return openBarcodeReader(qEnvironmentVariable("VELMORA_CAMERA_LIBRARY"));
}

QImage ean(double angle = 0, int noise = 0)
{
    return photo({label(ZXing::BarcodeFormat::EAN13, kEan, 380, 180)}, angle, noise);
}

// Frames fed by the test; counts what the page asks of it.
class FedFrames : public FrameSource
{
public:
    struct Log
    {
        int starts = 0;
        int wants = 0;
        bool running = false;
    };

    explicit FedFrames(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    ~FedFrames() override { m_log->running = false; }

    void start() override
    {
        ++m_log->starts;
        m_log->running = true;
    }
    void stop() override { m_log->running = false; }
    void want() override { ++m_log->wants; }
    void feed(const QImage& image) { emit frame(image); }
    void fail(ScanFailure failure) { emit failed(failure); }

private:
    std::shared_ptr<Log> m_log;
};

// A scan page in a navigator over a base view, with its fed frames.
struct ScanRig
{
    ThemedScreen screen;
    std::shared_ptr<FedFrames::Log> log = std::make_shared<FedFrames::Log>();
    QWidget* base = new QWidget;
    Navigator navigator{base};
    FedFrames* frames = nullptr;
    std::shared_ptr<Outcome<std::optional<QString>>> outcome;

    explicit ScanRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : screen(code, brightness)
    {
        auto source = std::make_unique<FedFrames>(log);
        frames = source.get();
        navigator.resize(900, 640);
        navigator.show();
        outcome = start(scanBarcode(base, code, std::move(source), builtReader()));
    }

    QWidget* page() const { return navigator.top(); }
};

} // namespace

class StockScanTest : public QObject
{
    Q_OBJECT

private slots:
    // Straight, turned, upside down, noisy: each label reads back as it was written.
    void readsTurnedAndNoisyLabels_data()
    {
        QTest::addColumn<QImage>("frame");
        QTest::addColumn<QString>("expected");
        const QImage code128 = label(ZXing::BarcodeFormat::Code128, kCode128, 440, 160);
        for (const double angle : {0.0, 12.0, -20.0, 90.0, 195.0, 270.0}) {
            const QByteArray turn = QByteArray::number(angle);
            QTest::newRow("ean13 " + turn) << ean(angle, 40) << kEan;
            QTest::newRow("code128 " + turn) << photo({code128}, angle, 40) << kCode128;
        }
        QTest::newRow("code39") << photo({label(ZXing::BarcodeFormat::Code39, QStringLiteral("FLOUR25"), 420, 150)}, 10,
                                         25)
                                << QStringLiteral("FLOUR25");
        QTest::newRow("qr") << photo({label(ZXing::BarcodeFormat::QRCode, QStringLiteral("MAT-0042"), 220, 220)}, 30,
                                     25)
                            << QStringLiteral("MAT-0042");
        QTest::newRow("upc-a") << photo({label(ZXing::BarcodeFormat::UPCA, QStringLiteral("036000291452"), 380, 180)},
                                        0, 20)
                               << QStringLiteral("036000291452");
    }
    void readsTurnedAndNoisyLabels()
    {
        QFETCH(QImage, frame);
        QFETCH(QString, expected);
        FrameDecoder decoder(builtReader());
        QSignalSpy detected(&decoder, &FrameDecoder::detected);
        QVERIFY(decoder.offer(frame));
        QTRY_COMPARE(detected.size(), 1);
        QCOMPARE(detected.at(0).at(0).toString(), expected);
        QVERIFY(decoder.done() && !decoder.busy());
    }

    void blankFrameReadsNothing()
    {
        const BarcodeReader read = builtReader();
        QVERIFY(read);
        QCOMPARE(read(photo({}, 0, 30)), QString());
        QCOMPARE(read(QImage()), QString());
        FrameDecoder decoder(builtReader());
        QSignalSpy idle(&decoder, &FrameDecoder::idle);
        QSignalSpy detected(&decoder, &FrameDecoder::detected);
        QVERIFY(decoder.offer(photo({}, 0, 30)));
        QTRY_COMPARE(idle.size(), 1);
        QVERIFY(detected.isEmpty() && !decoder.done());
        // Ready for the next frame, which holds a code.
        QVERIFY(decoder.offer(ean()));
        QTRY_COMPARE(detected.size(), 1);
    }

    // Two labels in one picture: the page yields one of them, whole, and only one.
    void twoCodesInOneFrame_data()
    {
        QTest::addColumn<double>("angle");
        QTest::newRow("straight") << 0.0;
        QTest::newRow("skewed") << 12.0;
        QTest::newRow("upside down") << 180.0;
    }
    void twoCodesInOneFrame()
    {
        QFETCH(double, angle);
        const QImage both = photo({label(ZXing::BarcodeFormat::EAN13, kEan, 380, 180),
                                   label(ZXing::BarcodeFormat::Code128, kCode128, 420, 160)},
                                  angle, 20);
        ScanRig t;
        QSignalSpy scanned(qobject_cast<BarcodeScanPage*>(t.page()), &BarcodeScanPage::scanned);
        t.frames->feed(both);
        VM_AWAIT(t.outcome);
        QVERIFY(t.outcome->value->has_value());
        QVERIFY(**t.outcome->value == kEan || **t.outcome->value == kCode128);
        QCOMPARE(scanned.size(), 1);
    }

    // One frame is read at a time and the others are dropped; after the first code, nothing is read.
    void oneFrameAtATime()
    {
        FrameDecoder decoder(builtReader());
        QSignalSpy detected(&decoder, &FrameDecoder::detected);
        QVERIFY(decoder.offer(ean()));
        QVERIFY(decoder.busy());
        QVERIFY(!decoder.offer(ean(90)));
        QVERIFY(!decoder.offer(photo({label(ZXing::BarcodeFormat::Code128, kCode128, 420, 160)}, 0, 0)));
        QTRY_COMPARE(detected.size(), 1);
        QVERIFY(!decoder.offer(ean()));
        QVERIFY(!decoder.busy());
        // A later turn of the event loop brings no second code.
        FrameDecoder yardstick(builtReader());
        QSignalSpy later(&yardstick, &FrameDecoder::detected);
        QVERIFY(yardstick.offer(ean()));
        QTRY_COMPARE(later.size(), 1);
        QCOMPARE(detected.size(), 1);
    }

    // A decoder gone while its worker reads must not be touched when the answer lands.
    void decoderGoneWhileReading()
    {
        auto decoder = std::make_unique<FrameDecoder>(builtReader());
        QVERIFY(decoder->offer(ean(0, 30)));
        decoder.reset();
        FrameDecoder after(builtReader());
        QSignalSpy detected(&after, &FrameDecoder::detected);
        QVERIFY(after.offer(ean()));
        QTRY_COMPARE(detected.size(), 1);
    }

    // The page asks for a frame, asks again after one without a code, and closes on the first code:
    // frames fed after it are ignored and the camera is stopped.
    void pageYieldsOneCodeAndStopsTheCamera()
    {
        ScanRig t;
        QCOMPARE(t.log->starts, 1);
        QVERIFY(t.log->running);
        QCOMPARE(t.log->wants, 1);
        t.frames->feed(photo({}, 0, 10));
        QTRY_COMPARE(t.log->wants, 2);
        t.frames->feed(ean(12, 30));
        t.frames->feed(photo({label(ZXing::BarcodeFormat::Code128, kCode128, 420, 160)}, 0, 0));
        VM_AWAIT(t.outcome);
        QCOMPARE(*t.outcome->value, std::optional<QString>(kEan));
        QVERIFY(!t.log->running);
        QCOMPARE(t.navigator.depth(), 0);
    }

    void closingThePageGivesNone()
    {
        ScanRig t;
        auto* close = t.page()->findChild<QToolButton*>(QString::fromLatin1(BarcodeScanPage::closeKey));
        QVERIFY(close);
        close->click();
        VM_AWAIT(t.outcome);
        QCOMPARE(*t.outcome->value, std::optional<QString>());
        QVERIFY(!t.log->running);
        QCOMPARE(t.navigator.depth(), 0);
    }

    // Without a camera (or with one refused) the page says so instead of the picture and stays open.
    void failureShowsItsText_data()
    {
        QTest::addColumn<ScanFailure>("failure");
        QTest::addColumn<QString>("key");
        QTest::newRow("unavailable") << ScanFailure::unavailable << QStringLiteral("bc_unavailable");
        QTest::newRow("denied") << ScanFailure::denied << QStringLiteral("bc_denied");
    }
    void failureShowsItsText()
    {
        QFETCH(ScanFailure, failure);
        QFETCH(QString, key);
        ScanRig t;
        t.frames->fail(failure);
        QVERIFY(visibleIn(t.page(), QStringLiteral("barcode-failure")));
        QVERIFY(!visibleIn(t.page(), QStringLiteral("barcode-view")));
        QCOMPARE(textIn(t.page(), QStringLiteral("barcode-failure")), InvStrings(u"en")(key));
        QVERIFY(!t.outcome->done);
        QCOMPARE(t.navigator.depth(), 1);
    }

    // The camera comes from its own library, opened on the first scan: the source made is the
    // camera's, which on a computer without one (as here) says it is unavailable. A library that
    // cannot be opened gives a source that says the same instead of failing.
    void cameraOpensFromItsOwnLibrary_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("built") << qEnvironmentVariable("VELMORA_CAMERA_LIBRARY")
                               << QByteArray("velmora::CameraFrameSource");
        QTest::newRow("missing") << QDir::temp().filePath(QStringLiteral("no-such-camera-library"))
                                 << QByteArray("velmora::FrameSource");
    }
    void cameraOpensFromItsOwnLibrary()
    {
        QFETCH(QString, library);
        QFETCH(QByteArray, source);
        QVERIFY(!library.isEmpty());
        const std::unique_ptr<FrameSource> camera = openCamera(library);
        QVERIFY(camera);
        QCOMPARE(QByteArray(camera->metaObject()->className()), source);
        QList<ScanFailure> failures;
        connect(camera.get(), &FrameSource::failed, this, [&failures](ScanFailure failure) { failures << failure; });
        camera->start();
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first(), ScanFailure::unavailable);
        camera->stop();
    }

    // The codes of the camera's frames are read by the camera's library too: the reader opened from
    // the built library reads a label; from a library that cannot be opened there is no reader, and
    // a decoder without one finds no code in any frame and stays ready, never failing.
    void readerOpensFromTheCameraLibrary()
    {
        const BarcodeReader built = builtReader();
        QVERIFY(built);
        QCOMPARE(built(ean(12, 30)), kEan);

        const BarcodeReader missing =
            openBarcodeReader(QDir::temp().filePath(QStringLiteral("no-such-camera-library")));
        QVERIFY(!missing);
        FrameDecoder decoder(missing);
        QSignalSpy idle(&decoder, &FrameDecoder::idle);
        QSignalSpy detected(&decoder, &FrameDecoder::detected);
        QVERIFY(decoder.offer(ean()));
        QTRY_COMPARE(idle.size(), 1);
        QVERIFY(detected.isEmpty() && !decoder.done() && !decoder.busy());
    }

    // What a reader or a person types reaches the owner whole, without white space, once per Enter;
    // the field is emptied and keeps the focus.
    void fieldPassesCleanCodes_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("passed");
        QTest::newRow("reader ending in Enter") << QStringList{kEan} << QStringList{kEan};
        QTest::newRow("reader ending in a space") << QStringList{kEan + u' '} << QStringList{kEan};
        QTest::newRow("groups typed with spaces")
            << QStringList{QStringLiteral("400 6381 333931")} << QStringList{kEan};
        QTest::newRow("two codes in a row") << QStringList{kEan, kCode128} << QStringList{kEan, kCode128};
        QTest::newRow("empty") << QStringList{QString()} << QStringList{};
        QTest::newRow("spaces only") << QStringList{QStringLiteral("   ")} << QStringList{};
    }
    void fieldPassesCleanCodes()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, passed);
        ThemedScreen screen;
        QStringList got;
        ScanField field([&got](const QString& code) { got.append(code); }, {}, QStringLiteral("stock-scan"),
                        screen.locale);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.activateWindow();
        QLineEdit* edit = field.findChild<QLineEdit*>(QStringLiteral("stock-scan"));
        QVERIFY(edit);
        for (const QString& text : typed) {
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(edit->text().isEmpty());
            QTRY_VERIFY(edit->hasFocus());
        }
        QCOMPARE(got, passed);
    }

    // The camera button's code goes the same way as a typed one; a closed scanner passes nothing.
    void cameraCodeGoesThroughTheField()
    {
        ThemedScreen screen;
        QStringList got;
        std::optional<QString> next = QStringLiteral(" 400638 1333931\n");
        int scans = 0;
        const ScanBarcode scan = [&next, &scans](QWidget*) -> QCoro::Task<std::optional<QString>> {
            ++scans;
            return [](std::optional<QString> code) -> QCoro::Task<std::optional<QString>> { co_return code; }(next);
        };
        ScanField field([&got](const QString& code) { got.append(code); }, scan, QStringLiteral("stock-scan"),
                        screen.locale);
        field.show();
        auto* camera = field.findChild<QToolButton*>(QString::fromLatin1(ScanField::cameraKey));
        QVERIFY(camera);
        camera->click();
        QTRY_COMPARE(got, QStringList{kEan});
        next.reset();
        camera->click();
        QTRY_COMPARE(scans, 2);
        QCOMPARE(got, QStringList{kEan});
        QVERIFY(field.findChild<QLineEdit*>(QStringLiteral("stock-scan"))->text().isEmpty());
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        {
            ScanRig t(code, brightness);
            t.navigator.resize(1366, 768);
            QVERIFY(saveScreen(&t.navigator, QStringLiteral("stock_scan_page_") + tag));
            t.frames->fail(ScanFailure::unavailable);
            QTRY_VERIFY(visibleIn(t.page(), QStringLiteral("barcode-failure")));
            QVERIFY(saveScreen(&t.navigator, QStringLiteral("stock_scan_unavailable_") + tag));
        }
        ThemedScreen screen(code, brightness);
        ScanField field([](const QString&) {}, {}, QStringLiteral("stock-scan"), screen.locale);
        // As wide as the stock hub shows it in the narrowest window it is laid out for (900 px, less
        // the list's margins and scroll bar).
        field.resize(840, 48);
        QVERIFY(saveScreen(&field, QStringLiteral("stock_scan_field_") + tag));
    }
};

QTEST_MAIN(StockScanTest)
#include "stock_scan_test.moc"
