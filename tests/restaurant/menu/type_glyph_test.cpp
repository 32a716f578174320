// Each item type must show its own food glyph, in the style its key asks for, at the sizes the
// screens use; without the glyph font every type shows the cloche rather than an empty box.
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/icons/glyph_font.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/ui/type_glyph_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The font the build copies beside the programs, found from this test's folder.
QString builtFont()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(VELMORA_FONTS_DIR "/../icons/MaterialIcons-Regular.ttf"));
}

// What a glyph view of `side` pixels shows, on a transparent ground.
QImage drawn(const TypeGlyph& glyph, int side)
{
    TypeGlyphView view(glyph, Qt::black);
    view.resize(side, side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// How much of the picture is covered, in whole pixels.
int ink(const QImage& image)
{
    qint64 alpha = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            alpha += qAlpha(image.pixel(x, y));
    }
    return int(alpha / 255);
}

} // namespace

class TypeGlyphTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        QVERIFY2(QFileInfo::exists(builtFont()), "the build copies the glyph font beside the programs");
        GlyphFont::useFiles({builtFont()});
    }

    void init() { GlyphFont::useFiles({builtFont()}); }

    // The placeholders of the cards draw glyphs from 16 to 48 pixels: at each size every key has a
    // picture of its own, none of them the cloche of a missing glyph.
    void everyKeyDrawsItsOwnGlyph_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("16 px") << 32;
        QTest::newRow("24 px") << 48;
        QTest::newRow("48 px") << 96;
    }

    void everyKeyDrawsItsOwnGlyph()
    {
        QFETCH(int, side);
        const QImage cloche = drawn({QStringLiteral("no_such_glyph"), false}, side);
        QVERIFY(ink(cloche) > 0);
        QHash<QString, QImage> seen;
        for (const QString& key : itemTypeIconKeys()) {
            const QImage image = drawn(itemTypeIcon(key), side);
            QVERIFY2(ink(image) > side * side / 4 / 20, qPrintable(key));
            QVERIFY2(image != cloche, qPrintable(key));
            for (auto it = seen.cbegin(); it != seen.cend(); ++it)
                QVERIFY2(image != it.value(), qPrintable(key + " looks like " + it.key()));
            seen.insert(key, image);
        }
    }

    // Four glyphs serve two keys each, once outlined and once filled: the outline lies inside the
    // filled shape and leaves some of it bare.
    void outlinedLiesInsideFilled_data()
    {
        QTest::addColumn<QString>("outlined");
        QTest::addColumn<QString>("filled");
        QTest::newRow("set_meal") << "chicken"
                                  << "seafood";
        QTest::newRow("kebab_dining") << "tacos"
                                      << "shawarma";
        QTest::newRow("breakfast_dining") << "crepes"
                                          << "mhadjeb";
        QTest::newRow("dinner_dining") << "traditional"
                                       << "tajines";
    }

    void outlinedLiesInsideFilled()
    {
        QFETCH(QString, outlined);
        QFETCH(QString, filled);
        QCOMPARE(itemTypeIcon(outlined).name, itemTypeIcon(filled).name);
        const QImage lines = drawn(itemTypeIcon(outlined), 96);
        const QImage solid = drawn(itemTypeIcon(filled), 96);
        int outside = 0;
        for (int y = 0; y < lines.height(); ++y) {
            for (int x = 0; x < lines.width(); ++x)
                outside += qAlpha(lines.pixel(x, y)) > qAlpha(solid.pixel(x, y)) + 2 ? 1 : 0;
        }
        QCOMPARE(outside, 0);
        QVERIFY(ink(solid) > ink(lines));
    }

    void withoutTheFontEveryKeyShowsTheCloche()
    {
        GlyphFont::useFiles({QDir::temp().filePath(QStringLiteral("no-such-folder/MaterialIcons-Regular.ttf"))});
        QImage cloche(48, 48, QImage::Format_ARGB32_Premultiplied);
        cloche.fill(Qt::transparent);
        {
            QPainter painter(&cloche);
            Icons::paint(painter, IconName::cloche, QRectF(12, 12, 24, 24), Qt::black);
        }
        for (const QString& key : itemTypeIconKeys())
            QVERIFY2(drawn(itemTypeIcon(key), 48) == cloche, qPrintable(key));
    }

    // The sheet of all 26, as the menu's placeholders show them, for a look in light and dark.
    void sheet_data()
    {
        QTest::addColumn<VmBrightness>("brightness");
        QTest::newRow("light") << VmBrightness::light;
        QTest::newRow("dark") << VmBrightness::dark;
    }

    void sheet()
    {
        QFETCH(VmBrightness, brightness);
        ThemedScreen themed(QStringLiteral("en"), brightness);
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        const VmColors& colors = vm(&sheet);
        auto* grid = new QGridLayout(&sheet);
        const QStringList keys = itemTypeIconKeys();
        for (int i = 0; i < keys.size(); ++i) {
            auto* cell = new QWidget(&sheet);
            cell->setAutoFillBackground(true);
            QPalette palette = cell->palette();
            palette.setColor(QPalette::Window, colors.brandSoft);
            cell->setPalette(palette);
            cell->setFixedSize(96, 96);
            auto* layout = new QVBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new TypeGlyphView(itemTypeIcon(keys.at(i)), colors.text, cell));
            auto* name = new QLabel(keys.at(i), &sheet);
            WidgetStyle::keepTextColor(name, colors.text);
            grid->addWidget(cell, (i / 7) * 2, i % 7, Qt::AlignCenter);
            grid->addWidget(name, (i / 7) * 2 + 1, i % 7, Qt::AlignHCenter | Qt::AlignTop);
        }
        sheet.resize(sheet.sizeHint());
        // Each type's glyph is drawn in the text colour on its soft square: none is left blank.
        for (int i = 0; i < keys.size(); ++i) {
            const QImage cell = sheet.findChildren<TypeGlyphView*>().at(i)->parentWidget()->grab().toImage();
            int inked = 0;
            for (int y = 0; y < cell.height(); ++y) {
                for (int x = 0; x < cell.width(); ++x)
                    inked += VmColors::contrastRatio(cell.pixelColor(x, y), colors.brandSoft) > 3 ? 1 : 0;
            }
            QVERIFY2(inked > 40, qPrintable(keys.at(i)));
        }
        QVERIFY(
            saveScreen(&sheet, QStringLiteral("type-glyphs-") + (brightness == VmBrightness::dark ? "dark" : "light")));
    }
};

QTEST_MAIN(TypeGlyphTest)
#include "type_glyph_test.moc"
