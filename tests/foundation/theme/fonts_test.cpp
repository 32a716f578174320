#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bundled_typefaces.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

using namespace velmora;

namespace {

const QString kLatin = QStringLiteral("Burger");
const QString kArabic = QStringLiteral("برجر");
// Letters made of one upright stem each, so that their ink grows with the stroke width alone.
const QString kLatinStems = QStringLiteral("llllllll");
const QString kArabicStems = QStringLiteral("ا ا ا ا ا ا ا ا");

// The families Qt draws `text` with in `font`, in the order of the glyph runs.
// What the font files that draw `text` in `font` say of themselves (their family or their style
// name), each once, in drawing order.
QStringList drawnBy(const QFont& font, const QString& text, QString (QRawFont::*name)() const)
{
    QTextLayout layout{text, font};
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList names;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString one = (run.rawFont().*name)();
        if (!names.contains(one))
            names << one;
    }
    return names;
}

QStringList drawnFamilies(const QFont& font, const QString& text)
{
    return drawnBy(font, text, &QRawFont::familyName);
}

QStringList drawnStyles(const QFont& font, const QString& text)
{
    return drawnBy(font, text, &QRawFont::styleName);
}

// The ink of an image, in fully dark pixels: anti-aliased edges count by their darkness.
double ink(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    }
    return sum / 255.0;
}

// The bands of rows that hold ink, top to bottom.
QList<QImage> inkBands(const QImage& image)
{
    QList<QImage> bands;
    int top = -1;
    for (int y = 0; y <= image.height(); ++y) {
        bool dark = false;
        for (int x = 0; y < image.height() && x < image.width() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 192;
        if (dark && top < 0)
            top = y;
        if (!dark && top >= 0) {
            bands << image.copy(0, top, image.width(), y - top);
            top = -1;
        }
    }
    return bands;
}

// Each weight's ink at least `gain` times the one before: the weights are drawn, not faked.
void verifyInkGrows(const QList<int>& weights, const QList<double>& inks, double gain)
{
    for (qsizetype i = 1; i < inks.size(); ++i) {
        if (inks[i] < inks[i - 1] * gain) {
            QFAIL(qPrintable(QStringLiteral("weight %1 draws %2 of ink, weight %3 only %4")
                                 .arg(weights[i - 1])
                                 .arg(inks[i - 1])
                                 .arg(weights[i])
                                 .arg(inks[i])));
        }
    }
}

} // namespace

class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    // The families asked for before the fonts are there follow the font database once they are.
    void initTestCase()
    {
        const QString semiBold = QStringLiteral("Poppins SemiBold");
        const bool installed = QFontDatabase::hasFamily(semiBold);
        if (!installed)
            QCOMPARE(VmFonts::families(VmScript::latin, 600).first(), QStringLiteral("Poppins"));

        const QStringList families = VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        QVERIFY2(families.contains(QStringLiteral("Cairo")) && families.contains(QStringLiteral("Poppins")),
                 qPrintable(families.join(u',')));
        QCOMPARE(VmFonts::families(VmScript::latin, 600).first(), semiBold);
    }

    void eachWeightAsksForTheFamilyShippedForIt_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("first");
        QTest::addRow("400") << 400 << "Poppins";
        QTest::addRow("500") << 500 << "Poppins Medium";
        QTest::addRow("600") << 600 << "Poppins SemiBold";
        QTest::addRow("700") << 700 << "Poppins";
        QTest::addRow("800") << 800 << "Poppins ExtraBold";
        // No file of these weights ships: the plain family, whose nearest weight Qt then takes.
        QTest::addRow("300") << 300 << "Poppins";
        QTest::addRow("900") << 900 << "Poppins";
    }

    // The weights' own families are known from the files the program registered: Latin text asks
    // for the family of its weight first. Arabic text asks for the shipped Cairo alone, which draws
    // Latin letters and digits too: a list with fallbacks would make Qt sort every installed font
    // for the fallbacks of each script at its first font.
    void eachWeightAsksForTheFamilyShippedForIt()
    {
        QFETCH(int, weight);
        QFETCH(QString, first);
        const QStringList latin = VmFonts::families(VmScript::latin, weight);
        QCOMPARE(latin.first(), first);
        QCOMPARE(latin.contains(QStringLiteral("Poppins")), true);
        QCOMPARE(VmFonts::families(VmScript::arabic, weight), QStringList{QStringLiteral("Cairo")});
        QCOMPARE(BundledTypefaces::arabicFirst(weight), QStringList{QStringLiteral("Cairo")});
        const QFont font = VmFonts::font(VmTextSpec{16, 1.5, weight, std::nullopt}, VmScript::latin);
        QCOMPARE(drawnFamilies(font, kLatin), QStringList{first});
    }

    // The files are plain TrueType, which Qt loads without decoding them first.
    void bundledFontsAreTrueType()
    {
        const QDir dir{QDir{QCoreApplication::applicationDirPath()}.filePath(QStringLiteral(VELMORA_FONTS_DIR))};
        const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
        QStringList fonts;
        for (const QString& name : files) {
            if (name.endsWith(QLatin1String(".txt")))
                continue;
            fonts << name;
            QFile file{dir.filePath(name)};
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(4), QByteArray::fromHex("00010000"));
        }
        QVERIFY(!fonts.isEmpty());
    }

    void theFamilyDrawnForEachScript_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addRow("ar-latin") << "ar" << kLatin << "Cairo";
        QTest::addRow("ar-arabic") << "ar" << kArabic << "Cairo";
        QTest::addRow("fr-latin") << "fr" << kLatin << "Poppins";
        QTest::addRow("fr-arabic") << "fr" << kArabic << "Cairo";
    }

    // Every text role and a button styled by the theme draw in the interface's typeface what it
    // has letters for: Arabic in Cairo whatever the language, Latin letters in Cairo in an Arabic
    // interface and in Poppins in a French one; never in the system's Noto. Tickets draw both
    // scripts in Cairo.
    void theFamilyDrawnForEachScript()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, family);
        const VmScript script = scriptOf(language);
        for (int role = 0; role <= int(VmTextRole::labelSmall); ++role) {
            const VmTextSpec spec = VmTextSpec::of(script, VmTextRole(role));
            const QStringList drawn = drawnFamilies(VmFonts::font(spec, script), text);
            const bool ok = !drawn.isEmpty() && std::all_of(drawn.cbegin(), drawn.cend(),
                                                            [&](const QString& f) { return f.startsWith(family); });
            QVERIFY2(
                ok,
                qPrintable(QStringLiteral("role %1, weight %2: %3").arg(role).arg(spec.weight).arg(drawn.join(u','))));
        }

        LocaleController locale{language};
        VmThemeContext theme{&locale, [] { return false; }};
        QPushButton button{text};
        button.ensurePolished();
        const QStringList drawn = drawnFamilies(button.font(), text);
        QVERIFY2(!drawn.isEmpty() && drawn.first().startsWith(family), qPrintable(drawn.join(u',')));

        for (int weight : {400, 700, 800}) {
            QFont paper;
            paper.setFamilies(BundledTypefaces::arabicFirst(weight));
            paper.setWeight(QFont::Weight(weight));
            const QStringList printed = drawnFamilies(paper, text);
            QVERIFY2(!printed.isEmpty() && printed.first().startsWith(QStringLiteral("Cairo")),
                     qPrintable(QStringLiteral("ticket, weight %1: %2").arg(weight).arg(printed.join(u','))));
        }
    }

    void boldButtonsDrawTheBoldFamily_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("family");
        QTest::newRow("ar") << "ar"
                            << "Cairo";
        QTest::newRow("fr") << "fr"
                            << "Poppins";
    }

    // The buttons the theme makes bold over a role of another weight draw Latin letters in the
    // interface's Bold file, never in the file of the role's weight faked bolder: a faked weight
    // also costs a font engine of its own beside the true one's.
    void boldButtonsDrawTheBoldFamily()
    {
        QFETCH(QString, language);
        QFETCH(QString, family);
        LocaleController locale{language};
        VmThemeContext theme{&locale, [] { return false; }};
        VmStrongButton strong{kLatin};
        VmAccentPillButton pill{kLatin};
        VmOnAccentPillButton onAccent{kLatin};
        VmSmallTextButton small{kLatin};
        VmCompactOutlinedButton compact{kLatin};
        VmRegularSuccessButton regular{kLatin};
        for (QPushButton* button :
             std::initializer_list<QPushButton*>{&strong, &pill, &onAccent, &small, &compact, &regular}) {
            button->ensurePolished();
            const QFont font = button->font();
            QCOMPARE(font.weight(), QFont::Bold);
            QVERIFY2(!font.families().contains(QStringLiteral("Poppins SemiBold")),
                     qPrintable(button->metaObject()->className() + QStringLiteral(": ") + font.families().join(u',')));
            QCOMPARE(drawnFamilies(font, kLatin), QStringList{family});
            QCOMPARE(drawnStyles(font, kLatin), QStringList{QStringLiteral("Bold")});
        }
    }

    void textsWithControlsNeedNoOtherFont_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        for (const char* language : {"ar", "fr"}) {
            const QString lang = QString::fromLatin1(language);
            QTest::addRow("%s-amount", language) << lang << money(lang, 1500050);
            QTest::addRow("%s-negative amount", language) << lang << money(lang, -9000);
            QTest::addRow("%s-marks", language)
                << lang
                << QStringLiteral(
                       "\u200F%1 \u2068Amine\u2069 \u2067%2\u2069 \u200E#12\u034F\u200B\u200C\u200D\u2060\uFEFF\u061C")
                       .arg(kArabic, kLatin);
        }
    }

    // Amounts (digits grouped by a narrow no-break space, kept left to right by isolates) and
    // sentences with direction marks and zero-width characters draw from the bundled fonts alone,
    // at every text role: a character they lacked would load a system font at each size showing it.
    void textsWithControlsNeedNoOtherFont()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        const VmScript script = scriptOf(language);
        for (int role = 0; role <= int(VmTextRole::labelSmall); ++role) {
            const VmTextSpec spec = VmTextSpec::of(script, VmTextRole(role));
            const QStringList drawn = drawnFamilies(VmFonts::font(spec, script), text);
            const bool bundled = std::all_of(drawn.cbegin(), drawn.cend(), [](const QString& f) {
                return f.startsWith(QStringLiteral("Cairo")) || f.startsWith(QStringLiteral("Poppins"));
            });
            QVERIFY2(bundled, qPrintable(QStringLiteral("role %1: %2").arg(role).arg(drawn.join(u','))));
        }
    }

    void controlsTakeTheirRoom_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addRow("ar") << "ar";
        QTest::addRow("fr") << "fr";
    }

    // The grouping space of amounts is a narrow space, narrower than a word space; the invisible
    // controls take no room.
    void controlsTakeTheirRoom()
    {
        QFETCH(QString, language);
        const VmScript script = scriptOf(language);
        for (const int weight : {400, 600, 800}) {
            const QFontMetricsF metrics{VmFonts::font(VmTextSpec{24, 1.3, weight, std::nullopt}, script)};
            const double plain = metrics.horizontalAdvance(QStringLiteral("15000"));
            const double narrow = metrics.horizontalAdvance(QStringLiteral("15\u202F000")) - plain;
            QVERIFY2(narrow >= 24 / 8.0 && narrow < metrics.horizontalAdvance(u' '),
                     qPrintable(QStringLiteral("weight %1: %2").arg(weight).arg(narrow)));
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("\u2066\u200E15\u200B000\u2069\u200F")), plain);
        }
    }

    void weightsDrawDifferentStrokesOnScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addRow("latin") << "fr" << kLatinStems;
        QTest::addRow("arabic") << "ar" << kArabicStems;
    }

    void weightsDrawDifferentStrokesOnScreen()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        const VmScript script = scriptOf(language);
        const QList<int> weights{400, 600, 800};
        QList<double> inks;
        for (int weight : weights) {
            QLabel label{text};
            label.setFont(VmFonts::font(VmTextSpec{48, 1.2, weight, std::nullopt}, script));
            label.setStyleSheet(QStringLiteral("background: white; color: black;"));
            label.adjustSize();
            const QImage image = label.grab().toImage();
            QVERIFY(test::saveScreen(image, QStringLiteral("fonts_%1_%2").arg(language).arg(weight)));
            inks << ink(image);
        }
        verifyInkGrows(weights, inks, 1.12);
    }

    // On a ticket the body, the item names and bold text (400, 700 and 800, all the same size)
    // each print with a stroke of their own.
    void weightsDrawDifferentStrokesOnPaper_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addRow("arabic") << "ar" << kArabicStems;
    }

    void weightsDrawDifferentStrokesOnPaper()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        const QString body =
            QStringLiteral("<div>%1</div>"
                           "<div class=\"line\"><span class=\"q\"></span><span class=\"n\">%1</span></div>"
                           "<div><b>%1</b></div>")
                .arg(text);
        const std::optional<TicketDoc> doc =
            parseTicketHtml(PrintDocs::head(language, QStringLiteral("#1"), 80) + body + PrintDocs::end());
        QVERIFY(doc);
        const QImage image = TicketRender::renderTicketImage(*doc, std::nullopt);
        QVERIFY(test::saveScreen(image, QStringLiteral("fonts_ticket_%1").arg(language)));
        const QList<QImage> bands = inkBands(image);
        QCOMPARE(bands.size(), 3);
        verifyInkGrows({400, 700, 800}, {ink(bands[0]), ink(bands[1]), ink(bands[2])}, 1.05);
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
