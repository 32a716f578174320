/*
 * Checks QR encoding from text to module matrix, from matrix to SVG, and from SVG to the printable
 * sticker page. Matrices are judged twice: by their raw format and leading data bits, and by
 * reading the code back from an image. SVG output is taken apart by parseSvg into runs that must
 * rebuild the matrix, and is also rendered and read as a picture. The sticker tests compare HTML
 * built from englishSheet, changing one field at a time where a single rule is under test.
 * Refusals go through failureOf, which turns a thrown QrError into a value that can be compared.
 */
#include "tests/foundation/qr/qr_reading.h"
#include "velmora_foundation/core/images/qr_error.h"
#include "velmora_foundation/core/images/qr_matrix.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Mode indicators as they open the data bit stream; an ECI header is followed by its designator.
const QString kNumeric = QStringLiteral("0001");
const QString kAlphanumeric = QStringLiteral("0010");
const QString kByte = QStringLiteral("0100");
// Sixteen bits in all: the ECI indicator 0111, the designator 00011010 (26, the number assigned to
// UTF-8), then the indicator of the byte segment that follows.
const QString kEciUtf8ThenByte = QStringLiteral("0111") + QStringLiteral("00011010") + kByte;

// Runs the call and gives the reason of the QrError it threw, or none if it returned normally.
// Exceptions of other types are not caught here, so they cannot pass for an expected refusal.
std::optional<QrError::Reason> failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const QrError& error) {
        return error.reason();
    }
    return std::nullopt;
}

// Joins `count` copies of a piece. Callers cut the result to an exact length with left(): four
// copies of the ten digits give 40, cut to 34 or 35.
QString repeated(const QString& piece, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The matrix that a qrSvg document describes, rebuilt from its runs; fails the test on any other form.
struct SvgRuns
{
    // Side of the viewBox in modules, with the quiet zone counted on both sides. The run positions
    // below include the same offset.
    int side = 0;
    QString light;
    QString dark;
    QList<QList<int>> runs; // {x, y, n}
};
std::optional<SvgRuns> parseSvg(const QString& svg)
{
    // Every \1 repeats the viewBox width, so the drawing must be square and its background must
    // cover it whole. The groups are side, light colour, path and dark colour in that order, which
    // is why the dark colour is group 4 and the path group 3.
    static const QRegularExpression document(QStringLiteral(
        "^<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 (\\d+) \\1\" shape-rendering=\"crispEdges\">"
        "<rect width=\"\\1\" height=\"\\1\" fill=\"([^\"]*)\"/><path d=\"([^\"]*)\" fill=\"([^\"]*)\"/></svg>$"));
    // One run is a bar one module high: "M2 3h4v1h-4z" starts at column 2, row 3 and is 4 modules
    // wide. \3 demands that the way back is as long as the way out.
    static const QRegularExpression run(QStringLiteral("M(\\d+) (\\d+)h(\\d+)v1h-\\3z"));
    const QRegularExpressionMatch match = document.match(svg);
    if (!match.hasMatch())
        return std::nullopt;
    SvgRuns parsed{match.captured(1).toInt(), match.captured(2), match.captured(4), {}};
    const QString d = match.captured(3);
    qsizetype at = 0;
    while (at < d.size()) {
        // The match is tied to the current offset, so the search cannot skip over stray characters
        // to reach the next run. A match is never empty, so `at` advances each time and the loop
        // ends.
        const QRegularExpressionMatch m =
            run.match(d, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return std::nullopt; // something between or inside runs that readers cannot parse
        parsed.runs.append({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()});
        at = m.capturedEnd();
    }
    return parsed;
}

// A valid sheet that tests alter as needed. The values are given by position, and nearly all are
// strings, so reordering the fields of StickerSheet could swap them here without a compile error.
StickerSheet englishSheet(QList<StickerData> stickers)
{
    return StickerSheet{QStringLiteral("#16254f"),    QStringLiteral("en"),
                        QStringLiteral("#4c5b85"),    QStringLiteral("#ffffff"),
                        QStringLiteral("Chez Amine"), QStringLiteral("Scan to order from your table"),
                        std::move(stickers),          QStringLiteral("Table {label}")};
}

} // namespace

// Holds no state between tests. A slot with a `_data` twin runs once for each row that the twin
// adds.
class QrCodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The table covers each mode at the capacity edge of level M: one character more must take the
    // next version, which shows both the mode and that the smallest version is chosen.
    void encodesOneSegmentAtLevelM_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("leadingBits");

        const QString digits = QStringLiteral("0123456789");
        // Version 1 at level M holds 128 data bits. Numeric mode spends 4 on the mode, 10 on the
        // count and 10 per three digits: 34 digits take 4 + 10 + 110 + 4 = 128, and 35 take 131.
        QTest::newRow("digits filling version 1") << repeated(digits, 4).left(34) << 1 << kNumeric;
        QTest::newRow("one digit more") << repeated(digits, 4).left(35) << 2 << kNumeric;
        QTest::newRow("upper-case URL filling version 1")
            << QStringLiteral("HTTP://VM.DZ/T/AB12C") << 1 << kAlphanumeric;
        // Alphanumeric mode packs two characters into 11 bits and a last single one into 6. The 20
        // characters above need 4 + 9 + 110 = 123 bits, these 21 need 129.
        QTest::newRow("upper-case URL one more") << QStringLiteral("HTTP://VM.DZ/T/AB12CD") << 2 << kAlphanumeric;
        QTest::newRow("alphanumeric symbols") << QStringLiteral("$%*+-./: 09AZ") << 1 << kAlphanumeric;
        QTest::newRow("lower-case URL, no ECI") << QStringLiteral("https://vm.dz/") << 1 << kByte;
        QTest::newRow("lower-case URL one more") << QStringLiteral("https://vm.dz/t") << 2 << kByte;
        QTest::newRow("platform URL") << QStringLiteral("https://velmora.app/t/8f3k2x?table=12&v=2") << 3 << kByte;
        // Seven letters become 14 UTF-8 bytes, so the row takes 4 + 8 + 112 = 124 bits. Counting
        // characters instead of bytes would give the wrong size.
        QTest::newRow("Latin-1 as UTF-8 without ECI") << repeated(QStringLiteral("é"), 7) << 1 << kByte;
        QTest::newRow("Latin-1 sentence") << QStringLiteral("Crème brûlée à la carte, señor") << 3 << kByte;
        QTest::newRow("Arabic with ECI") << QStringLiteral("مرحبا") << 1 << kEciUtf8ThenByte;
        // The ECI header costs 12 bits more. Seven letters are 14 bytes, so 12 + 4 + 8 + 112 = 136
        // bits exceed the 128 of version 1, while 14 bytes without the header would still fit.
        QTest::newRow("Arabic, ECI pushes to version 2") << QStringLiteral("مرحبابك") << 2 << kEciUtf8ThenByte;
        QTest::newRow("Arabic words") << QStringLiteral("امسح الرمز") << 2 << kEciUtf8ThenByte;
        QTest::newRow("Arabic sentence") << QStringLiteral("امسح الرمز واطلب من طاولتك") << 4 << kEciUtf8ThenByte;
        QTest::newRow("beyond the BMP") << QStringLiteral("🍕 pizza") << 1 << kEciUtf8ThenByte;
        QTest::newRow("bytes filling version 6") << QString(106, u'a') << 6 << kByte;
        QTest::newRow("version 7 carries version information") << QString(107, u'a') << 7 << kByte;
        QTest::newRow("bytes filling version 40") << QString(2331, u'a') << 40 << kByte;
        // Version 40 at level M holds 18672 data bits, and its count fields are wider (14 bits for
        // digits). 5596 digits use 4 + 14 + 18650 + 4 = 18672, the last bit included.
        QTest::newRow("digits filling version 40") << repeated(digits, 560).left(5596) << 40 << kNumeric;
        QTest::newRow("alphanumerics filling version 40") << QString(3391, u'Z') << 40 << kAlphanumeric;
        // The Arabic letter forces the ECI header and takes two bytes, so 2330 bytes are stored:
        // 12 + 4 + 16 + 18640 = 18672 bits, again an exact fit.
        QTest::newRow("ECI bytes filling version 40")
            << QStringLiteral("ط") + QString(2328, u'a') << 40 << kEciUtf8ThenByte;
    }
    void encodesOneSegmentAtLevelM()
    {
        QFETCH(QString, text);
        QFETCH(int, version);
        QFETCH(QString, leadingBits);

        const QrMatrix matrix = qrMatrix(text);
        // The side grows by four modules per version: 21 for version 1, 177 for version 40.
        QCOMPARE(matrix.size(), 4 * version + 17);
        for (const QList<bool>& row : matrix)
            QCOMPARE(row.size(), matrix.size());

        const std::optional<QrFormat> format = readFormat(matrix);
        QVERIFY(format);
        QCOMPARE(format->levelBits, 0); // M
        // Past the first codeword only single-block symbols (versions 1 to 3 at level M) keep stream order.
        const int bitCount = std::min(int(leadingBits.size()), version <= 3 ? 16 : 8);
        // Data modules are stored masked, so the mask number from the format information is needed
        // to recover the bits. Longer expectations are cut to `bitCount`: an ECI row at version 4
        // compares just 01110001, while a plain mode indicator is compared with all its 4 bits.
        QCOMPARE(leadingDataBits(matrix, format->mask, bitCount), leadingBits.left(bitCount));

        // Decoding the drawn symbol checks the whole message, not just its start. The raw bytes
        // are compared as well as the text, so the encoding is checked apart from how the reader
        // turns bytes into characters.
        const QrReading reading = readQr(matrixImage(matrix), true);
        QVERIFY(reading.valid);
        QCOMPARE(reading.text, text);
        QCOMPARE(reading.bytes, text.toUtf8());
        QCOMPARE(reading.hasEci, leadingBits == kEciUtf8ThenByte);
        QCOMPARE(reading.ecLevel, QStringLiteral("M"));
    }

    // 12 or 13 UTF-8 bytes after an ECI header fit version 1 (12 + 4 + 8 + 8 × 13 = 128 bits).
    void eciTextJustUnderACapacityEdge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("version");
        // With 16 bits counted too many, 11 bytes come to 112 + 16 = 128 and still fit version 1.
        // 12 bytes come to 136, which is why the next two rows are the ones expected to miss their
        // version.
        QTest::newRow("11 bytes") << QStringLiteral("طاولةa") << 1;
        QTest::newRow("12 bytes") << QStringLiteral("طاولتك") << 1;
        QTest::newRow("13 bytes") << QStringLiteral("طاولتكa") << 1;
        QTest::newRow("14 bytes") << QStringLiteral("طاولتكم") << 2;
    }
    void eciTextJustUnderACapacityEdge()
    {
        QFETCH(QString, text);
        QFETCH(int, version);
        const QrMatrix matrix = qrMatrix(text);
        // The text must read back in every row, whatever version was picked. This check stands
        // before the QEXPECT_FAIL lines because such a mark applies to the next check that runs.
        QVERIFY(readQr(matrixImage(matrix), true).text == text);
        QEXPECT_FAIL("12 bytes", "libqrencode 4.1.1 counts an ECI header 16 bits too long when it picks the version",
                     Continue);
        QEXPECT_FAIL("13 bytes", "libqrencode 4.1.1 counts an ECI header 16 bits too long when it picks the version",
                     Continue);
        // In the two marked rows a mismatch is recorded and the test goes on. Should the sizes
        // ever match there, Qt Test reports an unexpected pass as a failure, and the marks have to
        // go.
        QCOMPARE(matrix.size(), 4 * version + 17);
    }

    void refusesWhatNoCodeHolds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        // The first four rows are one character past the rows that fill version 40. 2332 bytes,
        // for example, need 4 + 16 + 18656 = 18676 bits, and 18672 are available.
        QTest::newRow("bytes") << QString(2332, u'a') << int(QrError::Reason::InputTooLong);
        QTest::newRow("digits") << QString(5597, u'7') << int(QrError::Reason::InputTooLong);
        QTest::newRow("alphanumerics") << QString(3392, u'Z') << int(QrError::Reason::InputTooLong);
        QTest::newRow("ECI bytes") << QStringLiteral("ط") + QString(2329, u'a') << int(QrError::Reason::InputTooLong);
        // 1166 letters look short, but each takes two bytes in UTF-8, which makes 2332 bytes.
        QTest::newRow("Arabic bytes") << QString(1166, QChar(0x0637)) << int(QrError::Reason::InputTooLong);
        QTest::newRow("huge") << QString(10'000'000, u'x') << int(QrError::Reason::InputTooLong);
        QTest::newRow("empty") << QString() << int(QrError::Reason::InvalidArgument);
    }
    void refusesWhatNoCodeHolds()
    {
        QFETCH(QString, text);
        QFETCH(int, reason);
        QCOMPARE(failureOf([&] { qrMatrix(text); }), QrError::Reason(reason));
        // The same reason must come out of all three entry points. The colours here and in the
        // sheet are valid, so the text alone can cause the refusal.
        QCOMPARE(failureOf([&] { qrSvg(text, QStringLiteral("#fff"), QStringLiteral("#000")); }),
                 QrError::Reason(reason));
        QCOMPARE(failureOf([&] {
                     stickersHtml(englishSheet({{QStringLiteral("1"), text}}));
                 }),
                 QrError::Reason(reason));
    }

    void svgMatchesFixtureByteForByte()
    {
        QFile fixture(QFINDTESTDATA("fixtures/digit_one_quiet_1.svg"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray expected = fixture.readAll();
        // The quiet zone of 1 is passed explicitly, since leaving it out gives 2. The comparison
        // is on bytes, so a change in spacing or attribute order fails too.
        QCOMPARE(qrSvg(QStringLiteral("1"), QStringLiteral("#fff"), QStringLiteral("#000"), 1).toUtf8(), expected);
    }

    void svgViewBoxFollowsQuietZone_data()
    {
        QTest::addColumn<int>("quiet");
        QTest::addColumn<QString>("viewBox");
        QTest::newRow("receipt quiet zone 1") << 1 << QStringLiteral("viewBox=\"0 0 23 23\"");
        // -1 is a mark of this table alone: the test then calls qrSvg without the last argument,
        // so that the default applies. HELLO fits version 1, so the side is 21 + 2 × 2 = 25.
        QTest::newRow("default quiet zone 2") << -1 << QStringLiteral("viewBox=\"0 0 25 25\"");
        QTest::newRow("no quiet zone") << 0 << QStringLiteral("viewBox=\"0 0 21 21\"");
    }
    void svgViewBoxFollowsQuietZone()
    {
        QFETCH(int, quiet);
        QFETCH(QString, viewBox);
        const QString text = QStringLiteral("HELLO");
        const QString svg = quiet < 0 ? qrSvg(text, QStringLiteral("#fff"), QStringLiteral("#000"))
                                      : qrSvg(text, QStringLiteral("#fff"), QStringLiteral("#000"), quiet);
        QVERIFY2(svg.contains(viewBox), qPrintable(svg.left(120)));
    }

    // Readers rebuild the code from the runs alone: every run must be maximal, in reading order,
    // and together they must give back exactly the matrix.
    void svgRunsGiveBackTheMatrix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("quiet");
        QTest::newRow("digits, quiet 1") << QStringLiteral("20240611") << 1;
        QTest::newRow("URL, quiet 2") << QStringLiteral("https://velmora.app/t/8f3k2x") << 2;
        QTest::newRow("Arabic, quiet 4") << QStringLiteral("امسح الرمز واطلب من طاولتك") << 4;
        QTest::newRow("version 10, quiet 0") << QString(250, u'q') << 0;
    }
    void svgRunsGiveBackTheMatrix()
    {
        QFETCH(QString, text);
        QFETCH(int, quiet);
        const QrMatrix matrix = qrMatrix(text);
        const qsizetype c = matrix.size();
        const std::optional<SvgRuns> svg =
            parseSvg(qrSvg(text, QStringLiteral("white"), QStringLiteral("#16254F"), quiet));
        QVERIFY(svg);
        // The quiet zone lies on both sides of the code: 21 modules with a zone of 4 would give
        // 29.
        QCOMPARE(svg->side, c + 2 * quiet);
        QCOMPARE(svg->light, QStringLiteral("white"));
        QCOMPARE(svg->dark, QStringLiteral("#16254F"));

        QrMatrix rebuilt(c, QList<bool>(c, false));
        // Chosen so that the first run passes the order check wherever it starts: its row is
        // always greater than -1.
        QList<int> previous{-1, -1, 0};
        for (const QList<int>& run : svg->runs) {
            // Taking the quiet zone off turns drawing positions into matrix indices. The range
            // check that follows must come before `rebuilt` is written, or a stray run would index
            // outside it.
            const int x = run[0] - quiet, y = run[1] - quiet, n = run[2];
            QVERIFY(n > 0 && x >= 0 && y >= 0 && y < c && x + n <= c);
            // Rows top to bottom; within a row left to right with a light module between runs.
            QVERIFY(y > previous[1] || (y == previous[1] && x > previous[0] + previous[2]));
            // After a run at column 0 of 7 modules, the next one in that row starts at column 8 or
            // later. A start at 7 would touch it, and the two should have been one run.
            for (int j = x; j < x + n; ++j)
                rebuilt[y][j] = true;
            previous = {x, y, n};
        }
        // Equality works both ways: a dark module without a run and a run over a light module both
        // fail.
        QCOMPARE(rebuilt, matrix);
    }

    void svgRendersToAReadableCode()
    {
        const QString url = QStringLiteral("https://velmora.app/t/8f3k2x");
        QSvgRenderer renderer(qrSvg(url, QStringLiteral("#ffffff"), QStringLiteral("#16254f")).toUtf8());
        QVERIFY(renderer.isValid());
        // Eight pixels per module. The SVG states no width or height, so its default size is the
        // viewBox: 29 modules for this version 3 code plus 2 × 2 of quiet zone, 33 in all, give an
        // image 264 pixels wide.
        QImage image(renderer.defaultSize() * 8, QImage::Format_RGB32);
        image.fill(Qt::red); // any pixel left unpainted would break the read
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        // The corner belongs to the quiet zone, so white here shows that the background rectangle
        // covered the red fill.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        const QrReading reading = readQr(image, false);
        QVERIFY(reading.valid);
        QCOMPARE(reading.text, url);
    }

    void svgRefusesWhatCouldLeaveItsAttribute_data()
    {
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        QTest::addColumn<int>("quiet");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("short hex") << "#fff"
                                   << "#000" << 2 << true;
        QTest::newRow("hex with alpha") << "#ffffffff"
                                        << "#16254f80" << 2 << true;
        QTest::newRow("keywords") << "white"
                                  << "currentColor" << 2 << true;
        // Both notations of CSS colour functions are accepted: commas between the values, or
        // spaces with a slash before the alpha.
        QTest::newRow("functional") << "rgb(255, 255, 255)"
                                    << "hsla(225 56% 20% / 1)" << 2 << true;
        QTest::newRow("quote ends the attribute") << "#fff\" onload=\"alert(1)"
                                                  << "#000" << 2 << false;
        QTest::newRow("markup") << "#fff"
                                << "#000\"/><script>x()</script>" << 2 << false;
        QTest::newRow("url reference") << "#fff"
                                       << "url(javascript:x)" << 2 << false;
        QTest::newRow("empty colour") << ""
                                      << "#000" << 2 << false;
        // CSS hex colours have 3, 4, 6 or 8 digits, so five is refused although every character is
        // a hex digit.
        QTest::newRow("five hex digits") << "#fffff"
                                         << "#000" << 2 << false;
        // Unlike in the viewBox table, -1 is really passed to qrSvg here and must be refused.
        QTest::newRow("negative quiet zone") << "#fff"
                                             << "#000" << -1 << false;
    }
    void svgRefusesWhatCouldLeaveItsAttribute()
    {
        QFETCH(QString, light);
        QFETCH(QString, dark);
        QFETCH(int, quiet);
        QFETCH(bool, accepted);
        QString svg;
        const auto failure = failureOf([&] { svg = qrSvg(QStringLiteral("7"), light, dark, quiet); });
        if (accepted) {
            QCOMPARE(failure, std::nullopt);
            // An accepted colour must appear in its attribute exactly as it was given, not
            // normalised or rewritten.
            QVERIFY(svg.contains(QStringLiteral("fill=\"") + light + u'"'));
            QVERIFY(svg.contains(QStringLiteral("fill=\"") + dark + u'"'));
        } else {
            QCOMPARE(failure, QrError::Reason::InvalidArgument);
        }
    }

    void stickerDocumentIsExact()
    {
        const QString url = QStringLiteral("https://velmora.app/t/8f3k2x");
        // The QR part comes from qrSvg itself, so this test fixes the page around it and the
        // arguments used for the code: paper as light, ink as dark. The SVG's own form is fixed by
        // the fixture test.
        const QString expected =
            QStringLiteral("<!doctype html><html lang=\"en\" dir=\"ltr\"><head><meta charset=\"utf-8\">"
                           "<title>Chez Amine</title><style>"
                           "@page{size:A6;margin:8mm}"
                           "body{margin:0;background:#ffffff;font-family:Cairo,Poppins,Arial,sans-serif;color:#16254f}"
                           ".sticker{box-sizing:border-box;width:100%;min-height:100vh;display:flex;"
                           "flex-direction:column;align-items:center;justify-content:center;text-align:center;"
                           "page-break-after:always;border:3px solid #16254f;border-radius:18px;padding:10mm}"
                           ".sticker:last-child{page-break-after:auto}"
                           ".name{font-size:20px;font-weight:700}"
                           ".table{font-size:34px;font-weight:800;margin:6px 0 10px}"
                           ".qr{width:70%;max-width:62mm}"
                           ".qr svg{width:100%;height:auto;display:block}"
                           ".scan{margin-top:12px;font-size:18px;font-weight:700}"
                           ".brand{margin-top:6px;font-size:13px;color:#4c5b85;font-weight:700}"
                           "</style></head><body>"
                           "<section class=\"sticker\"><div class=\"name\">Chez Amine</div>"
                           "<div class=\"table\">Table 12</div><div class=\"qr\">") +
            // A quiet zone of the four modules a reader needs.
            qrSvg(url, QStringLiteral("#ffffff"), QStringLiteral("#16254f"), 4) +
            QStringLiteral("</div><div class=\"scan\">Scan to order from your table</div>"
                           "<div class=\"brand\">Velmora</div></section></body></html>");
        QCOMPARE(stickersHtml(englishSheet({{QStringLiteral("12"), url}})), expected);
    }

    void stickersFollowTheListInOrder()
    {
        const QString html =
            stickersHtml(englishSheet({{QStringLiteral("1"), QStringLiteral("https://vm.dz/t/a")},
                                       {QStringLiteral("Terrasse 2"), QStringLiteral("https://vm.dz/t/b")}}));
        QCOMPARE(html.count(QStringLiteral("<section class=\"sticker\">")), 2);
        // Searching for heading and code as one string proves that each label stands directly
        // before the code of its own link, so swapped links would not be found.
        const qsizetype first = html.indexOf(QStringLiteral("<div class=\"table\">Table 1</div><div class=\"qr\">") +
                                             qrSvg(QStringLiteral("https://vm.dz/t/a"), "#ffffff", "#16254f", 4));
        const qsizetype second =
            html.indexOf(QStringLiteral("<div class=\"table\">Table Terrasse 2</div><div class=\"qr\">") +
                         qrSvg(QStringLiteral("https://vm.dz/t/b"), "#ffffff", "#16254f", 4));
        // indexOf gives -1 for a missing text. The first test rules that out for `first`, and
        // being greater than `first` rules it out for `second`.
        QVERIFY(first > 0 && second > first);
        QVERIFY(html.contains(QStringLiteral("</section><section class=\"sticker\">")));
        QVERIFY(html.endsWith(QStringLiteral("</section></body></html>")));
    }

    void emptyListGivesAnEmptyBody()
    {
        // With no stickers the head and its styles are still written, and the body holds nothing
        // at all.
        QVERIFY(stickersHtml(englishSheet({})).endsWith(QStringLiteral("</style></head><body></body></html>")));
    }

    void directionFollowsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("opening");
        QTest::newRow("ar") << "ar"
                            << "<!doctype html><html lang=\"ar\" dir=\"rtl\"><head>";
        QTest::newRow("fr") << "fr"
                            << "<!doctype html><html lang=\"fr\" dir=\"ltr\"><head>";
        QTest::newRow("en") << "en"
                            << "<!doctype html><html lang=\"en\" dir=\"ltr\"><head>";
        // The quotes become &quot;, so the code cannot end the lang attribute and add another. A
        // code that is not a known language still gets left to right.
        QTest::newRow("quote in the code stays inside")
            << "en\" onload=\"x"
            << "<!doctype html><html lang=\"en&quot; onload=&quot;x\" dir=\"ltr\"><head>";
    }
    void directionFollowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, opening);
        StickerSheet sheet = englishSheet({});
        sheet.languageCode = language;
        QVERIFY(stickersHtml(sheet).startsWith(opening));
    }

    void textsAreEscaped()
    {
        StickerSheet sheet =
            englishSheet({{QStringLiteral("{label} <5> & \"A\""), QStringLiteral("https://vm.dz/t/5")}});
        sheet.restaurantName = QStringLiteral("Tom & Jerry's <Grill> \"1\"");
        sheet.scanText = QStringLiteral("Scan <now> & \"order\"");
        const QString html = stickersHtml(sheet);
        // Ampersands, angle brackets and double quotes are replaced, while the apostrophe stays as
        // it is. The same form is expected in the title and in the sticker.
        const QString name = QStringLiteral("Tom &amp; Jerry's &lt;Grill&gt; &quot;1&quot;");
        QVERIFY(html.contains(QStringLiteral("<title>") + name + QStringLiteral("</title>")));
        QVERIFY(html.contains(QStringLiteral("<div class=\"name\">") + name + QStringLiteral("</div>")));
        QVERIFY(html.contains(QStringLiteral("<div class=\"scan\">Scan &lt;now&gt; &amp; &quot;order&quot;</div>")));
        // The template is filled once: the label's own "{label}" stays as typed.
        QVERIFY(
            html.contains(QStringLiteral("<div class=\"table\">Table {label} &lt;5&gt; &amp; &quot;A&quot;</div>")));
        QVERIFY(!html.contains(QStringLiteral("<Grill>")));
    }

    void stickerColoursMustBePlainCss_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("colour");
        // `which` picks the field to spoil: 0 for ink, 1 for muted, 2 for paper. Ink and muted are
        // written into the style block, so braces and a closing tag matter there as much as
        // quotes.
        QTest::newRow("ink closes the style") << 0 << "red;}</style><script>x()</script><style>";
        QTest::newRow("muted adds a rule") << 1 << "red}body{display:none";
        QTest::newRow("paper quote") << 2 << "#fff\" onload=\"x";
    }
    void stickerColoursMustBePlainCss()
    {
        QFETCH(int, which);
        QFETCH(QString, colour);
        // Label, link and the other two colours stay valid, so the refusal can come only from the
        // one colour replaced below.
        StickerSheet sheet = englishSheet({{QStringLiteral("1"), QStringLiteral("https://vm.dz/t/1")}});
        (which == 0 ? sheet.ink : which == 1 ? sheet.muted : sheet.paper) = colour;
        QCOMPARE(failureOf([&] { stickersHtml(sheet); }), QrError::Reason::InvalidArgument);
    }
};

QTEST_GUILESS_MAIN(QrCodeTest)
#include "qr_code_test.moc"
