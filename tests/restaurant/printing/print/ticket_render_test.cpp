#include "tests/foundation/qr/qr_reading.h"
#include "tests/restaurant/printing/print/ticket_fixtures.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bundled_typefaces.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/printing/domain/ticket_bitmap.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"
#include "velmora_restaurant/printing/domain/ticket_too_long.h"

#include <QElapsedTimer>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

TicketDoc parsed(const QString& html)
{
    const std::optional<TicketDoc> doc = parseTicketHtml(html);
    if (!doc)
        qFatal("fixture is no ticket document");
    return *doc;
}

QImage render(const QString& lang, int widthMm, const QString& body, const std::optional<QImage>& logo = {})
{
    return TicketRender::renderTicketImage(parsed(ticketHtml(lang, widthMm, body)), logo);
}

// The columns that hold any dark pixel: first and last, or {-1, -1} when the image is blank.
QPair<int, int> inkColumns(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

QPair<int, int> inkRows(const QImage& image)
{
    return inkColumns(image.transformed(QTransform().rotate(90)));
}

QImage solid(int w, int h)
{
    QImage logo(w, h, QImage::Format_RGB32);
    logo.fill(Qt::black);
    return logo;
}

} // namespace

class TicketRenderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // Latin letters and digits at the heavy weights of tickets (order numbers, big figures, codes)
    // come from Cairo's file of that weight, never from a lighter file made bolder nor from the
    // fallback. First of the tests, before any other layout at these weights.
    void latinHeavyWeightsUseTheirOwnFile_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("900") << 900 << "Cairo Black";
        QTest::newRow("800") << 800 << "Cairo ExtraBold";
    }
    void latinHeavyWeightsUseTheirOwnFile()
    {
        QFETCH(int, weight);
        QFETCH(QString, drawn);
        QFont font;
        font.setFamilies(BundledTypefaces::arabicFirst(weight));
        font.setWeight(QFont::Weight(weight));
        font.setPixelSize(24);
        QTextLayout layout(QStringLiteral("KINV86 #1042"), font);
        layout.beginLayout();
        layout.createLine().setLineWidth(1000);
        layout.endLayout();
        QStringList families;
        for (const QGlyphRun& run : layout.glyphRuns())
            families << run.rawFont().familyName() + " " + run.rawFont().styleName();
        QCOMPARE(families, QStringList{drawn});
    }

    void fixtureTickets_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("widthMm");
        QTest::addColumn<int>("pixels");
        QTest::newRow("ar-80") << "ar" << 80 << 576;
        QTest::newRow("fr-80") << "fr" << 80 << 576;
        QTest::newRow("ar-58") << "ar" << 58 << 400;
        QTest::newRow("fr-58") << "fr" << 58 << 400;
    }

    // The whole receipt: the printer's width in dots, pure black and white, and a QR code that a
    // phone can still read from the printed dots.
    void fixtureTickets()
    {
        QFETCH(QString, lang);
        QFETCH(int, widthMm);
        QFETCH(int, pixels);

        QImage logo(240, 80, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        {
            QPainter p(&logo);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(40, 40, 40));
            p.drawEllipse(QRect(80, 0, 80, 80));
        }

        const QImage image = render(lang, widthMm, receiptBody(lang), logo);
        const TicketBitmap bitmap = ticketBitmap(image, widthMm - 8);

        QCOMPARE(bitmap.width, pixels);
        QCOMPARE(image.width(), pixels);
        QVERIFY(bitmap.height > 1000);
        QCOMPARE(bitmap.rgba().size(), qsizetype(bitmap.width) * bitmap.height * 4);
        QCOMPARE(bitmap.printableMm, double(widthMm - 8));
        const QImage printed = bitmap.toImage();
        for (int y = 0; y < printed.height(); y += 7) {
            for (int x = 0; x < printed.width(); x += 3) {
                const QRgb px = printed.pixel(x, y);
                QVERIFY2(px == qRgb(0, 0, 0) || px == qRgb(255, 255, 255), "only black and white");
            }
        }
        const QrReading qr = readQr(printed, false);
        QVERIFY(qr.valid);
        QCOMPARE(qr.text, fixtureQrPayload());
        QVERIFY(saveScreen(printed, QStringLiteral("ticket-%1-%2mm").arg(lang).arg(widthMm)));
    }

    // One ticket from its HTML to the printer's bitmap: well under 100 ms in a release build. A
    // normal run measures it once; `-iterations 50` gives a steady figure.
    void renderingSpeed()
    {
        const QString html = ticketHtml("ar", 80, receiptBody("ar"));
        QBENCHMARK
        {
            const std::optional<TicketDoc> doc = parseTicketHtml(html);
            const TicketBitmap bitmap = ticketBitmap(TicketRender::renderTicketImage(*doc, std::nullopt), 72);
            QVERIFY(bitmap.height > 0);
        }
    }

    void threshold_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("white");
        QTest::newRow("mid grey") << QColor(128, 128, 128) << false;
        QTest::newRow("light grey") << QColor(170, 170, 170) << true;
        QTest::newRow("luminance exactly 170") << QColor(169, 171, 170) << true;
        QTest::newRow("luminance 169") << QColor(169, 169, 169) << false;
        QTest::newRow("pure red") << QColor(255, 0, 0) << false;
        QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << true;
        QTest::newRow("half transparent black") << QColor(0, 0, 0, 128) << false;
    }

    void threshold()
    {
        QFETCH(QColor, colour);
        QFETCH(bool, white);
        QImage image(3, 2, QImage::Format_RGBA8888);
        image.fill(colour);
        const TicketBitmap bitmap = ticketBitmap(image, 72);
        QCOMPARE(bitmap.width, 3);
        QCOMPARE(bitmap.height, 2);
        const char v = white ? char(255) : char(0);
        const QByteArray pixel = QByteArray(3, v) + char(255);
        QCOMPARE(bitmap.rgba(), pixel.repeated(6));
    }

    // In a right-to-left ticket the quantity of a line stands at the right edge and the price at
    // the left; an amount row puts its value on the far (left) side.
    void blocksFollowTheDirection_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("onTheRight");
        const QString quantity = QStringLiteral("<div class=\"line\"><span class=\"q\">3×</span></div>");
        const QString price = QStringLiteral("<div class=\"line\"><span class=\"q\"></span><span "
                                             "class=\"n\"></span><span class=\"p\">900 DA</span></div>");
        const QString value = QStringLiteral("<div class=\"row\"><span></span><span class=\"ltr\">900 DA</span></div>");
        QTest::newRow("ar quantity") << "ar" << quantity << true;
        QTest::newRow("fr quantity") << "fr" << quantity << false;
        QTest::newRow("ar price") << "ar" << price << false;
        QTest::newRow("fr price") << "fr" << price << true;
        QTest::newRow("ar row value") << "ar" << value << false;
        QTest::newRow("fr row value") << "fr" << value << true;
    }

    void blocksFollowTheDirection()
    {
        QFETCH(QString, lang);
        QFETCH(QString, body);
        QFETCH(bool, onTheRight);
        const QImage image = render(lang, 80, body);
        const auto [first, last] = inkColumns(image);
        QVERIFY(first >= 0);
        if (onTheRight)
            QVERIFY2(first > image.width() * 3 / 4, qPrintable(QString::number(first)));
        else
            QVERIFY2(last < image.width() / 4, qPrintable(QString::number(last)));
    }

    // A long value wraps in its own column at 58 mm: the label keeps its words, drawn as it is
    // beside a short value, and the value stays on the paper below it.
    void longRowValueWrapsBesideItsLabel_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("ar") << "ar" << QStringLiteral("الزبون") << QStringLiteral("محمد أمين بن علي عبد الرحمن بوزيد");
        QTest::newRow("fr") << "fr" << QStringLiteral("Client")
                            << QStringLiteral("Mohamed Amine Benali Abderrahmane Bouzid");
    }
    void longRowValueWrapsBesideItsLabel()
    {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        QFETCH(QString, value);
        const auto row = [&](const QString& shown) {
            return render(lang, 58, "<div class=\"row\"><span>" + label + "</span><span>" + shown + "</span></div>");
        };
        const QImage alone = row(QString());
        const QImage beside = row(value);
        QVERIFY(beside.height() > alone.height());
        const auto [left, right] = inkColumns(alone);
        QVERIFY(left >= 0);
        const QRect labelBox(left - 1, 0, right - left + 3, alone.height());
        QCOMPARE(beside.copy(labelBox), alone.copy(labelBox));
        const auto [first, last] = inkColumns(beside);
        QVERIFY2(first > 0 && last < beside.width() - 1, qPrintable(QStringLiteral("%1-%2").arg(first).arg(last)));
    }

    // In Arabic an amount reads as on the screens: its figures first, then the unit to their left.
    // The figures drawn alone stand at the end of the amount where the unit follows them.
    void amountsReadFiguresFirst_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("frame"); // pixels of frame to leave aside on every side
        QTest::newRow("row value") << QStringLiteral("<div class=\"row\"><span></span><span class=\"amt\">")
                                   << QStringLiteral("</span></div>") << 0;
        QTest::newRow("line price")
            << QStringLiteral(
                   "<div class=\"line\"><span class=\"q\"></span><span class=\"n\"></span><span class=\"p\">")
            << QStringLiteral("</span></div>") << 0;
        QTest::newRow("amount to collect")
            << QStringLiteral("<div class=\"collect\"><div class=\"v amt\">") << QStringLiteral("</div></div>") << 30;
    }
    void amountsReadFiguresFirst()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, frame);
        const QString figures = QChar(0x2066) + QStringLiteral("3130") + QChar(0x2069);
        const QImage alone = render("ar", 80, before + figures + after);
        const QImage amount = render("ar", 80, before + figures + QStringLiteral(" دج") + after);
        QCOMPARE(amount.height(), alone.height());
        // The columns of the amount's own ink (a frame's borders left aside).
        const auto ink = [frame](const QImage& image) {
            return inkColumns(image.copy(frame, frame, image.width() - 2 * frame, image.height() - 2 * frame));
        };
        const auto [a0, a1] = ink(alone);
        const auto [b0, b1] = ink(amount);
        QVERIFY(a0 >= 0 && b0 >= 0);
        const int width = a1 - a0 + 1;
        QVERIFY(b1 - b0 + 1 > width + 10);
        const auto differing = [&](int from) {
            int count = 0;
            for (int y = 0; y < alone.height(); ++y) {
                for (int x = 0; x < width; ++x)
                    count += std::abs(qGray(alone.pixel(frame + a0 + x, y)) -
                                      qGray(amount.pixel(frame + from + x, y))) > 128;
            }
            return count;
        };
        const int atTheEnd = differing(b1 - width + 1);
        const int atTheStart = differing(b0);
        QVERIFY2(
            atTheEnd * 4 < atTheStart,
            qPrintable(QStringLiteral("%1 pixels differ at the end, %2 at the start").arg(atTheEnd).arg(atTheStart)));
    }

    // The order number's height follows its size: 54 on 80 mm, 43 on 58 mm, or the size its style
    // attribute gives, at a line height of 1.05.
    void orderNumberSize_data()
    {
        QTest::addColumn<int>("widthMm");
        QTest::addColumn<QString>("attrs");
        QTest::addColumn<double>("size");
        QTest::newRow("80 mm") << 80 << QString() << 54.0;
        QTest::newRow("58 mm") << 58 << QString() << 43.0;
        QTest::newRow("table line 42 px") << 80 << QStringLiteral(" style=\"font-size:42px\"") << 42.0;
        QTest::newRow("table line on 58 mm") << 58 << QStringLiteral(" style=\"font-size:30px\"") << 30.0;
    }

    void orderNumberSize()
    {
        QFETCH(int, widthMm);
        QFETCH(QString, attrs);
        QFETCH(double, size);
        const QImage image = render("fr", widthMm, "<div class=\"no\"" + attrs + ">#7</div>");
        QCOMPARE(image.height(), int(std::ceil(size * 1.05 * TicketRender::deviceRatio)));
    }

    void logoFitsItsBox_data()
    {
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("wide logo is reduced") << QSize(1000, 200) << 128.50393700787401 << 25.700787401574802;
        QTest::newRow("tall logo is reduced") << QSize(100, 400) << 17.007874015748033 << 68.03149606299213;
        QTest::newRow("small logo stays") << QSize(50, 50) << 50.0 << 50.0;
    }

    void logoFitsItsBox()
    {
        QFETCH(QSize, logo);
        QFETCH(double, width);
        QFETCH(double, height);
        const QImage image = render("ar", 80, "<img class=\"logo\" src=\"https://x.dz/l.png\" alt=\"\">",
                                    solid(logo.width(), logo.height()));
        const auto [left, right] = inkColumns(image);
        const auto [top, bottom] = inkRows(image);
        const double r = TicketRender::deviceRatio;
        QVERIFY2(qAbs((right - left + 1) - width * r) <= 2, qPrintable(QString::number(right - left + 1)));
        QVERIFY2(qAbs((bottom - top + 1) - height * r) <= 2, qPrintable(QString::number(bottom - top + 1)));
        QVERIFY(qAbs((left + right) / 2.0 - image.width() / 2.0) <= 2);
        QCOMPARE(image.height(), int(std::ceil((height + 4) * r)));
    }

    // Pairs of documents that must print the same: what is not drawn takes no room.
    // A framed label reaches from the font's ascent to its descent: the frame's top and bottom
    // rules are the outermost ink, no Arabic letter pierces them.
    void tagFrameHoldsItsText_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        QTest::newRow("arabic") << "ar" << QStringLiteral("عاجل جدّاً");
        QTest::newRow("latin") << "fr" << QStringLiteral("Réimpression (gj)");
    }

    void tagFrameHoldsItsText()
    {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        const QImage image =
            ticketBitmap(render(lang, 80, "<div class=\"meta\"><span class=\"tag\">" + label + "</span></div>"), 72)
                .toImage();
        const auto [left, right] = inkColumns(image);
        QVERIFY(left >= 0);
        // The inked rows, and among them the rules: rows inked over most of the frame's width.
        int top = -1;
        int bottom = -1;
        QList<int> rules;
        for (int y = 0; y < image.height(); ++y) {
            int inked = 0;
            for (int x = left; x <= right; ++x)
                inked += qGray(image.pixel(x, y)) < 128;
            if (inked > 0) {
                top = top < 0 ? y : top;
                bottom = y;
            }
            if (inked > (right - left) * 3 / 4)
                rules << y;
        }
        QVERIFY(!rules.isEmpty());
        QVERIFY2(
            rules.first() == top && rules.last() == bottom,
            qPrintable(
                QStringLiteral("ink %1-%2, rules %3-%4").arg(top).arg(bottom).arg(rules.first()).arg(rules.last())));
        // Inside the rules the letters keep clear of them.
        int topRule = rules.first();
        while (rules.contains(topRule + 1))
            ++topRule;
        int bottomRule = rules.last();
        while (rules.contains(bottomRule - 1))
            --bottomRule;
        for (const int y : {topRule + 1, bottomRule - 1}) {
            for (int x = left + 10; x <= right - 10; ++x)
                QVERIFY2(qGray(image.pixel(x, y)) >= 128, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
        }
    }

    // Pairs of 58 mm paragraphs that must print the same: lines break between words and between
    // labels, never inside them, and a French closing mark stays with its word.
    void linesBreakBetweenWords_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("same");
        const auto tag = [](const char* text) {
            return QStringLiteral("<span class=\"tag\">") + QString::fromUtf8(text) + QStringLiteral("</span>");
        };
        QTest::newRow("labels side by side") << "<div class=\"meta\">" + tag("En ligne") + tag("Urgent") +
                                                    tag("Réimpression") + tag("Commande groupée") + "</div>"
                                             << "<div class=\"meta\">" + tag("En ligne") + tag("Urgent") +
                                                    tag("Réimpression") + "<br>" + tag("Commande groupée") + "</div>";
        // "« … et s’il" fits the first line; with the closing mark it does not.
        QTest::newRow("closing guillemet")
            << QString::fromUtf8("<div class=\"meta\">« sans oignons ni piment bien cuit et s’il »</div>")
            << QString::fromUtf8("<div class=\"meta\">« sans oignons ni piment bien cuit et<br>s’il »</div>");
    }

    // The space written between a time and two labels prints: each stands apart, as a browser
    // shows them.
    void spaceBetweenLabelsPrints()
    {
        const auto meta = [](const QString& between) {
            return render("fr", 80,
                          "<div class=\"meta\">19:42" + between + "<span class=\"tag\">Urgent</span>" + between +
                              "<span class=\"tag\">Réimpression</span></div>");
        };
        const auto [left, right] = inkColumns(meta(QStringLiteral(" ")));
        const auto [tightLeft, tightRight] = inkColumns(meta(QString()));
        QVERIFY2(right - left > tightRight - tightLeft + 8,
                 qPrintable(QStringLiteral("%1 against %2").arg(right - left).arg(tightRight - tightLeft)));
    }

    // A label's frame hugs its text: the label's line height and its borders, as a browser draws
    // it, not the typeface's far taller glyph box.
    void tagFrameHasTheLabelsLineHeight()
    {
        const QImage image = render("fr", 80, "<div class=\"meta\"><span class=\"tag\">Urgent</span></div>");
        const auto [top, bottom] = inkRows(image);
        // 11 px at a line height of 1.35, and 1.5 px of border above and below, at 203 dpi.
        const double expected = (11 * 1.35 + 3) * 203.0 / 96.0;
        QVERIFY2(std::abs(bottom - top + 1 - expected) <= 2,
                 qPrintable(QStringLiteral("%1 rows against %2").arg(bottom - top + 1).arg(expected)));
    }

    // A line whose name and price fit the 58 mm paper by a hair (an apostrophe more wraps it) stays
    // on one line, as in a browser: the widths beside the name are not rounded up.
    void nameFitsBesideItsPrice()
    {
        const auto line = [](const QString& name) {
            return render("fr", 58,
                          "<div class=\"line\"><span class=\"q\">2×</span><span class=\"n\">" + name +
                              "</span><span class=\"p\">2004 DA</span></div>");
        };
        QCOMPARE(line(QStringLiteral("Pizza 4 fromages bio")).height(), line(QStringLiteral("Pizza")).height());
        QVERIFY(line(QStringLiteral("Pizza 4 fromages bio'")).height() > line(QStringLiteral("Pizza")).height());
    }

    // In a right-to-left ticket the quantity stands at the right edge, where the line starts.
    void quantityStandsAtTheEdge_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void quantityStandsAtTheEdge()
    {
        QFETCH(QString, lang);
        const QImage image = render(lang, 80, "<div class=\"line\"><span class=\"q\">3×</span></div>");
        const auto [first, last] = inkColumns(image);
        if (lang == u"ar")
            QVERIFY2(last >= image.width() - 4, qPrintable(QString::number(image.width() - 1 - last)));
        else
            QVERIFY2(first <= 3, qPrintable(QString::number(first)));
    }

    void linesBreakBetweenWords()
    {
        QFETCH(QString, body);
        QFETCH(QString, same);
        QCOMPARE(render("fr", 58, body), render("fr", 58, same));
    }

    // A word wider than the line alone breaks inside, however long, and all of it stays on the
    // paper: four times the word takes four times its lines (give or take the last line of each).
    void longWordBreaksInside_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("letters") << QStringLiteral("W");
        QTest::newRow("token") << QStringLiteral("a1B2c3D4e5F6g7H8");
        QTest::newRow("arabic") << QStringLiteral("بطاطا");
    }
    void longWordBreaksInside()
    {
        QFETCH(QString, unit);
        const int one = render("fr", 58, "<div class=\"meta\">W</div>").height();
        const int step = render("fr", 58, "<div class=\"meta\">W<br>W</div>").height() - one;
        bool onPaper = true;
        const auto lines = [&](int length) {
            const QString word = unit.repeated(length / unit.size() + 1).left(length);
            const QImage image = render("fr", 58, "<div class=\"meta\">" + word + "</div>");
            const auto [left, right] = inkColumns(image);
            onPaper = onPaper && left > 0 && right < image.width() - 1;
            return qRound(double(image.height() - one) / step) + 1;
        };
        const int some = lines(120);
        QVERIFY2(some >= 3, qPrintable(QString::number(some)));
        const int many = lines(480);
        QVERIFY2(many >= 4 * some - 3, qPrintable(QStringLiteral("%1 then %2 lines").arg(some).arg(many)));
        QVERIFY(onPaper);
    }

    // Long unbreakable text takes time in proportion to its length, not to its square.
    void longWordTakesLinearTime()
    {
        const auto took = [](int length) {
            const TicketDoc doc =
                parsed(ticketHtml("fr", 58, "<div class=\"meta\">" + QString(length, u'&') + "</div>"));
            QElapsedTimer timer;
            timer.start();
            try {
                TicketRender::renderTicketImage(doc, {});
            } catch (const TicketTooLong&) {
                // Only the layout is measured.
            }
            return double(std::max<qint64>(1, timer.elapsed()));
        };
        const double small = std::min(took(2000), took(2000));
        const double large = std::min(took(20000), took(20000));
        QVERIFY2(large < 30 * small, qPrintable(QStringLiteral("%1 ms then %2 ms").arg(small).arg(large)));
    }

    void nothingDrawnTakesNoRoom_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("same");
        const QString text = QStringLiteral("<div class=\"meta\">Table 4</div>");
        QTest::newRow("logo without image")
            << "<img class=\"logo\" src=\"https://x.dz/l.png\" alt=\"\">" + text << text;
        QTest::newRow("qr without viewBox")
            << "<div class=\"qr\"><svg><path d=\"M0 0h3v1h-3z\"/></svg></div>" + text << text;
        QTest::newRow("qr without path data")
            << "<div class=\"qr\"><svg viewBox=\"0 0 21 21\"><path/></svg></div>" + text << text;
        QTest::newRow("row of three shows first and last")
            << QStringLiteral(
                   "<div class=\"row\"><span>Total</span><span>MIDDLE</span><span class=\"ltr\">9 DA</span></div>")
            << QStringLiteral("<div class=\"row\"><span>Total</span><span class=\"ltr\">9 DA</span></div>");
    }

    void nothingDrawnTakesNoRoom()
    {
        QFETCH(QString, body);
        QFETCH(QString, same);
        QCOMPARE(render("fr", 80, body), render("fr", 80, same));
    }
};

QTEST_MAIN(TicketRenderTest)
#include "ticket_render_test.moc"
