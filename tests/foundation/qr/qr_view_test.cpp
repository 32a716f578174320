/*
 * Checks that the QR view, its PNG capture and the printed sticker carry a code that decodes to
 * the text they were given. The view tests put a QrView in a window, grab it or ask for its
 * capture by key, and hand the picture to readQr. The sticker test needs no window: it paints the
 * generated HTML into an image and decodes that. Where single modules are sampled, their positions
 * come from the size of qrMatrix plus eight quiet modules.
 */
#include "tests/foundation/qr/qr_reading.h"
#include "tests/support/async_test.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/images/qr_matrix.h"
#include "velmora_foundation/ui/qr_view.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kUrl = QStringLiteral("https://velmora.app/t/8f3k2x?table=12");
const QColor kNavy{0x16, 0x25, 0x4F};

// Runs the event loop until the capture finishes, for at most 15 seconds. An empty optional is the
// result for "no picture", and a timeout or error must not pass for it, so those come back as
// bytes that are no PNG and fail both kinds of test.
std::optional<QByteArray> capture(const QString& key)
{
    auto outcome = start(captureQrPng(key));
    // Waits like VM_AWAIT, outside a test function so it can return the value.
    if (!QTest::qWaitFor([&] { return outcome->done; }, 15000) || outcome->error)
        return QByteArray("capture did not finish");
    return *outcome->value;
}

struct Palette
{
    QColor window;
    QColor text;
};
Palette plainPalette(const QString& theme)
{
    return theme == QLatin1String("dark") ? Palette{QColor(0x10, 0x16, 0x2b), QColor(0xe8, 0xec, 0xf7)}
                                          : Palette{QColor(0xf5, 0xf6, 0xfa), QColor(0x16, 0x25, 0x4f)};
}

// A printed sticker as a browser would lay it out, near enough to look at and to scan: one A6 page in
// CSS pixels (drawn twice as large), the page margin, the framed sticker, the document's texts through
// QTextDocument and its SVG code through QSvgRenderer, centred as the sticker's flex column does.
QImage renderFirstSticker(const QString& html, const QColor& ink, const QColor& paper)
{
    constexpr qreal kScale = 2;
    // CSS counts 96 pixels to 25.4 mm, so a millimetre is about 3.78 pixels and the page about 397
    // by 559.
    constexpr qreal kMm = 96 / 25.4;
    const QSizeF page(105 * kMm, 148 * kMm);
    const QRectF box = QRectF(QPointF(0, 0), page).adjusted(8 * kMm, 8 * kMm, -8 * kMm, -8 * kMm);
    // The frame line takes 3 pixels and the padding 10 mm on each side. About 255 pixels of width
    // remain, so 0.7 of that, about 178, wins over 62 mm, about 234.
    const QRectF inner = box.adjusted(3 + 10 * kMm, 3 + 10 * kMm, -3 - 10 * kMm, -3 - 10 * kMm);
    const qreal qrSide = std::min(inner.width() * 0.7, 62 * kMm);

    // The lazy match ends at the first closing tag, so only the first sticker's code is taken. The
    // dot does not cross line breaks, so the SVG has to stand on one line.
    static const QRegularExpression svgElement(QStringLiteral("<svg .*?</svg>"));
    QString document = html;
    const QRegularExpressionMatch svg = svgElement.match(document);
    // Rasterised at the doubled size, about 357 pixels, so that scaling the page later does not
    // enlarge a coarse picture.
    QImage code(qRound(qrSide * kScale), qRound(qrSide * kScale), QImage::Format_RGB32);
    code.fill(paper);
    QSvgRenderer renderer(svg.captured(0).toUtf8());
    QPainter codePainter(&code);
    renderer.render(&codePainter);
    codePainter.end();
    document.replace(svg.capturedStart(), svg.capturedLength(),
                     QStringLiteral("<img src=\"qr:0\" width=\"%1\" height=\"%1\">").arg(qRound(qrSide)));
    // The first sticker only: one page.
    const qsizetype secondSection =
        document.indexOf(QStringLiteral("<section"), document.indexOf(QStringLiteral("</section>")));
    // With a single sticker the search gives -1 and the document stays whole. With two, the cut
    // also drops the second SVG, which was not replaced.
    if (secondSection > 0)
        document.truncate(secondSection);

    QTextDocument text;
    // Registered before setHtml, so the qr:0 reference can be resolved when the text is laid out.
    text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qr:0")), code);
    QTextOption option(Qt::AlignHCenter);
    option.setTextDirection(html.contains(QStringLiteral("dir=\"rtl\"")) ? Qt::RightToLeft : Qt::LeftToRight);
    text.setDefaultTextOption(option);
    text.setDocumentMargin(0);
    text.setHtml(document);
    // Line breaks decide the height, so the width is set before the height is used for centring
    // below.
    text.setTextWidth(inner.width());

    QImage image((page * kScale).toSize(), QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    painter.setPen(QPen(ink, 3));
    // The 3-pixel pen paints 1.5 to each side of its path, so this inset keeps the line inside the
    // box.
    painter.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 18, 18);
    painter.translate(inner.left(), inner.center().y() - text.size().height() / 2);
    text.drawContents(&painter);
    painter.end();
    return image;
}

} // namespace

class QrViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void captureIsTheViewAtFourPixelsPerPoint()
    {
        QWidget window;
        // Declared after its parent, the view is destroyed first and leaves the window's children,
        // so the window does not delete a stack object.
        QrView view(kUrl, QStringLiteral("table-qr-12"), 180, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const std::optional<QByteArray> png = capture(QStringLiteral("table-qr-12"));
        QVERIFY(png);
        QVERIFY(png->startsWith("\x89PNG"));
        const QImage image = QImage::fromData(*png, "PNG");
        QCOMPARE(image.size(), QSize(720, 720));

        // White square, a quiet zone of four modules all round, navy modules: the top-left finder's
        // corner module is the first one inside the quiet zone.
        const qreal module = 720.0 / (qrMatrix(kUrl).size() + 8);
        // In a 29-module code a module is 720 / 37, about 19.46 pixels, so the zone is 77 whole
        // pixels deep and 76 are checked. The last one could touch an edge blended with ink.
        const int quiet = int(module * 4) - 1;
        for (int along = 0; along < 720; along += 3) {
            for (int across = 0; across < quiet; across += 2) {
                for (const QPoint point : {QPoint(along, across), QPoint(across, along), QPoint(along, 719 - across),
                                           QPoint(719 - across, along)})
                    QVERIFY2(image.pixelColor(point) == QColor(Qt::white),
                             qPrintable(QStringLiteral("ink at %1,%2").arg(point.x()).arg(point.y())));
            }
        }
        // Four and a half modules in is the middle of the finder's corner module, and one module
        // further along the diagonal lies its light ring. Middles stay clear of blended edges.
        QVERIFY(largestDifference(image.pixelColor(qRound(module * 4.5), qRound(module * 4.5)), kNavy) <= 2);
        QVERIFY(largestDifference(image.pixelColor(qRound(module * 5.5), qRound(module * 5.5)), Qt::white) <= 2);

        const QrReading reading = readQr(image, false);
        QVERIFY(reading.valid);
        QCOMPARE(reading.text, kUrl);
    }

    void captureNeedsAShownView_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("unknown key") << "unknown key";
        QTest::newRow("never shown") << "never shown";
        QTest::newRow("hidden again") << "hidden again";
        QTest::newRow("window hidden") << "window hidden";
        QTest::newRow("view deleted") << "view deleted";
    }
    void captureNeedsAShownView()
    {
        QFETCH(QString, situation);
        QWidget window;
        auto* view = new QrView(kUrl, QStringLiteral("table-qr-3"), 120, &window);
        if (situation != QLatin1String("never shown")) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // Hiding the view and hiding its window are separate cases: a child of a hidden window is
        // invisible without having been hidden itself.
        if (situation == QLatin1String("hidden again"))
            view->hide();
        else if (situation == QLatin1String("window hidden"))
            window.hide();
        else if (situation == QLatin1String("view deleted"))
            delete view;
        // The first row has a shown view but asks for another key. The other rows ask for the
        // view's own key, so only its state can withhold the picture.
        const QString key =
            situation == QLatin1String("unknown key") ? QStringLiteral("table-qr-4") : QStringLiteral("table-qr-3");
        QCOMPARE(capture(key), std::nullopt);
    }

    void newTextIsDrawnAndAnnounced()
    {
        QWidget window;
        QrView view(QStringLiteral("https://velmora.app/t/old"), QStringLiteral("table-qr-7"), 160, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Fetched once, before the text changes, so the second name check proves that the
        // interface follows the view.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("https://velmora.app/t/old"));

        view.setText(kUrl);
        QCOMPARE(accessible->text(QAccessible::Name), kUrl);
        QCOMPARE(readQr(view.grab().toImage(), false).text, kUrl);
        // The capture has to follow the new text as well as the widget's own painting does; 160
        // points at four pixels make 640.
        const std::optional<QByteArray> png = capture(QStringLiteral("table-qr-7"));
        QVERIFY(png);
        const QImage image = QImage::fromData(*png, "PNG");
        QCOMPARE(image.size(), QSize(640, 640));
        QCOMPARE(readQr(image, false).text, kUrl);
    }

    // A text no code can carry leaves the square blank, and a blank square is never handed out as
    // the table's code.
    void textWithoutCodeDrawsBlankAndCapturesNothing_data()
    {
        QTest::addColumn<QString>("text");
        // Lower-case letters need byte mode, which holds at most 2953 characters in the largest
        // code, so 3000 fit in no version.
        QTest::newRow("too long") << QString(3000, u'a');
        QTest::newRow("empty") << QString();
    }
    void textWithoutCodeDrawsBlankAndCapturesNothing()
    {
        QFETCH(QString, text);
        QWidget window;
        QrView view(text, QStringLiteral("table-qr-9"), 180, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixelColor(90, 90), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(capture(QStringLiteral("table-qr-9")), std::nullopt);
    }

    void viewScreens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("theme");
        for (const char* language : {"ar", "en"})
            for (const char* theme : {"light", "dark"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(language, theme))) << language << theme;
    }
    void viewScreens()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        const bool arabic = language == QLatin1String("ar");
        const Palette colours = plainPalette(theme);

        QWidget panel;
        panel.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        QPalette palette = panel.palette();
        // Child widgets inherit this palette, the view included, so the dark rows would show a
        // view that took its colours from the theme.
        palette.setColor(QPalette::Window, colours.window);
        palette.setColor(QPalette::WindowText, colours.text);
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&panel);
        auto* title = new QLabel(arabic ? QStringLiteral("طاولة 12") : QStringLiteral("Table 12"));
        QFont font = title->font();
        font.setPixelSize(22);
        font.setBold(true);
        title->setFont(font);
        layout->addWidget(title, 0, Qt::AlignHCenter);
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("qrFrame"));
        frame->setAttribute(Qt::WA_StyledBackground);
        frame->setStyleSheet(QStringLiteral("#qrFrame { border: 3px solid %1; }").arg(colours.text.name()));
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(3, 3, 3, 3);
        // Created without a parent: the layouts hand the view to the frame and the frame to the
        // panel, which deletes them all.
        auto* view = new QrView(kUrl, QStringLiteral("table-qr-12"), 180);
        frameLayout->addWidget(view);
        layout->addWidget(frame, 0, Qt::AlignHCenter);
        layout->addWidget(new QLabel(kUrl), 0, Qt::AlignHCenter);
        panel.resize(320, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        const QImage screen = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Comes before the colour checks, so a row that fails on them has already handed over its
        // picture.
        QVERIFY(velmora::test::saveScreen(screen, QStringLiteral("qr_view_%1_%2").arg(language, theme)));
        // The code keeps its own white and navy whatever the theme around it.
        const QPoint origin = view->mapTo(&panel, QPoint(0, 0));
        QCOMPARE(screen.pixelColor(origin + QPoint(1, 1)), QColor(Qt::white));
        const qreal module = 180.0 / (qrMatrix(kUrl).size() + 8);
        QVERIFY(largestDifference(screen.pixelColor(origin + QPoint(qRound(module * 4.5), qRound(module * 4.5))),
                                  kNavy) <= 2);
        // Grabs the view alone, so the labels and the frame around it play no part in the
        // decoding.
        QCOMPARE(readQr(view->grab().toImage(), false).text, kUrl);
    }

    // The sticker is a printed page: its colours are the paper and ink it is given, not the theme.
    void stickerScreens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QString>("scanText");
        QTest::newRow("ar") << "ar"
                            << "طاولة {label}"
                            << "امسح الرمز واطلب من طاولتك";
        QTest::newRow("en") << "en"
                            << "Table {label}"
                            << "Scan to order from your table";
    }
    void stickerScreens()
    {
        QFETCH(QString, language);
        QFETCH(QString, tableText);
        QFETCH(QString, scanText);
        // The values are matched by position and the first six are all strings, so swapping two
        // would still compile. The second sticker gives renderFirstSticker something to cut off.
        const StickerSheet sheet{
            QStringLiteral("#16254f"),
            language,
            QStringLiteral("#4c5b85"),
            QStringLiteral("#ffffff"),
            QStringLiteral("Le Jardin d'Alger & Co"),
            scanText,
            {{QStringLiteral("12"), kUrl}, {QStringLiteral("14"), QStringLiteral("https://vm.dz/t/14")}},
            tableText};
        const QString html = stickersHtml(sheet);
        const QImage page = renderFirstSticker(html, kNavy, Qt::white);
        QVERIFY(velmora::test::saveScreen(page, QStringLiteral("qr_sticker_%1").arg(language)));

        // The wording is checked on the whole HTML, not on the picture. The apostrophe and
        // ampersand have to come back as plain characters, and Velmora is not among the sheet's
        // values, so stickersHtml has to supply it.
        QTextDocument text;
        text.setHtml(html);
        const QString shown = text.toPlainText();
        QString table = tableText;
        table.replace(QStringLiteral("{label}"), QStringLiteral("12"));
        for (const QString& expected :
             {QStringLiteral("Le Jardin d'Alger & Co"), table, scanText, QStringLiteral("Velmora")})
            QVERIFY2(shown.contains(expected), qPrintable(expected));
        // readQr accepts exactly one code, so a second one left on the page would fail here.
        const QrReading reading = readQr(page, false);
        QVERIFY(reading.valid);
        QCOMPARE(reading.text, kUrl);
    }
};

// Provides main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(QrViewTest)
#include "qr_view_test.moc"
