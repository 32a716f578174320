/*
 * Renders cards with known content and reads single pixels back, so the outline, the surface, the
 * rounded corners and the padding are checked as drawn and not only as reported. Each themed test
 * first builds a locale, a toolkit language and a theme on its own stack, then the cards, which
 * are handed no theme and yet are expected to draw in its colours. The outline has two sides
 * throughout: the value asked for and the value shown at the moment, which differ while a change
 * is animated.
 */
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QColor kRed{0xd0, 0x20, 0x20};

// Renders the widget with its children and reads one pixel, counted from the widget's own top left
// corner. Positions are used as image pixels unscaled, so they match only at a device pixel ratio
// of 1. QColor drops the alpha of the pixel, so the result compares equal to an opaque theme
// colour.
QColor vmCardPixelOf(QWidget* widget, QPoint at)
{
    return QColor{widget->grab().toImage().pixel(at)};
}

// Content that paints every pixel it is given in one colour.
class Swatch : public QWidget
{
public:
    explicit Swatch(const QColor& color)
    {
        // A plain child widget does not paint its palette's Window colour unless this is set.
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, color);
        setPalette(palette);
        // A bare widget has no size hint, so without a minimum the layout would have no height to
        // give it.
        setMinimumSize(100, 60);
    }
};

// The order of the members matters: the toolkit and the theme are given the address of the locale,
// so it is built first and destroyed last. Declare it before the cards of a test, so that it
// outlives them.
struct VmCardThemed
{
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    VmCardThemed(const QString& code, VmBrightness brightness) : locale{code} { theme.forceBrightness(brightness); }
    const VmColors& colors() const { return theme.theme().colors(); }
};

} // namespace

class VmCardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void cards_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<VmBrightness>("brightness");
        // The row name also ends the name of the saved picture, as in vm_card_ar-light, so it must
        // stay unique.
        QTest::newRow("ar-light") << "ar" << VmBrightness::light;
        QTest::newRow("ar-dark") << "ar" << VmBrightness::dark;
        QTest::newRow("en-light") << "en" << VmBrightness::light;
        QTest::newRow("en-dark") << "en" << VmBrightness::dark;
    }
    void cards()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        VmCardThemed themed{code, brightness};
        const VmColors& c = themed.colors();
        const AppL10n& l10n = themed.locale.l10n();

        QWidget page;
        page.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(16);

        // A plain card: text inside 16 of padding.
        auto* text =
            new QLabel(l10n.pick(u"طلب رقم \u2066\u200E#1024\u2069 جاهز للاستلام",
                                 u"Commande n° #1024 prête à être retirée", u"Order #1024 is ready for pickup"));
        auto* plain = new VmCard(text);
        plain->setObjectName("plain-card");
        // A highlighted card.
        auto* highlighted = new VmCard(new QLabel(l10n.pick(u"طلب جديد", u"Nouvelle commande", u"New order")),
                                       QMargins{12, 8, 12, 8}, c.error, 2);
        // A list card: no padding, the list reaching into the corners.
        auto* list = new QListWidget;
        list->setFrameShape(QFrame::NoFrame);
        list->addItems(
            {l10n.pick(u"الطاولة 1", u"Table 1", u"Table 1"), l10n.pick(u"الطاولة 2", u"Table 2", u"Table 2")});
        list->setFixedHeight(72);
        auto* listCard = new VmCard(list, QMargins{});
        auto* swatchCard = new VmCard(new Swatch(kRed), QMargins{});
        for (VmCard* card : {plain, highlighted, listCard, swatchCard})
            layout->addWidget(card);
        // Takes the spare height of the page, so the cards are not stretched to fill it.
        layout->addStretch();
        page.resize(420, 420);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // The surface inside a 1-pixel outlineVariant outline, rounded corners.
        QCOMPARE(vmCardPixelOf(plain, {plain->width() / 2, 0}), c.outlineVariant);
        QCOMPARE(vmCardPixelOf(plain, {plain->width() / 2, 4}), c.surface);
        // Padding is counted from the card's outer edge: the outline lies within it and adds
        // nothing, so the height is the text's plus 16 above and 16 below.
        QCOMPARE(text->geometry().topLeft(), QPoint(16, 16));
        QCOMPARE(plain->height(), text->height() + 32);
        QCOMPARE(plain->shownBorderColor(), c.outlineVariant);
        // The highlighted card: its own colour, 2 pixels wide, and its own padding.
        QCOMPARE(vmCardPixelOf(highlighted, {highlighted->width() / 2, 0}), c.error);
        QCOMPARE(vmCardPixelOf(highlighted, {highlighted->width() / 2, 1}), c.error);
        QCOMPARE(vmCardPixelOf(highlighted, {highlighted->width() / 2, 2}), c.surface);
        // The same band on every side, however the outline is drawn.
        const int right = highlighted->width() - 1;
        const int bottom = highlighted->height() - 1;
        for (const QPoint& rim : {QPoint(right, bottom / 2), QPoint(right - 1, bottom / 2), QPoint(0, bottom / 2),
                                  QPoint(1, bottom / 2), QPoint(right / 2, bottom), QPoint(right / 2, bottom - 1)})
            QCOMPARE(vmCardPixelOf(highlighted, rim), c.error);
        for (const QPoint& inside :
             {QPoint(right - 2, bottom / 2), QPoint(2, bottom / 2), QPoint(right / 2, bottom - 2)})
            QCOMPARE(vmCardPixelOf(highlighted, inside), c.surface);
        // Its rounded corners: the corner pixel itself lies outside the shape, the arc passes
        // through the middle of the corner's diagonal.
        QVERIFY(vmCardPixelOf(highlighted, {right, bottom}) != c.error);
        // The arc crosses the corner's diagonal at radius * (1 - 1/√2) from both edges: a radius
        // of 10 would give 2.93, rounded to 3. The pixel there may be blended by smoothing, so it
        // is only required not to be plain surface.
        const int diagonal = qRound(VmCard::radius * (1 - M_SQRT1_2));
        QVERIFY(vmCardPixelOf(highlighted, {right - diagonal, bottom - diagonal}) != c.surface);
        QCOMPARE(highlighted->child()->geometry().topLeft(), QPoint(12, 8));
        // Content without padding is cut to the rounded shape and drawn under the outline.
        QCOMPARE(vmCardPixelOf(swatchCard, {swatchCard->width() / 2, swatchCard->height() / 2}), kRed);
        QCOMPARE(vmCardPixelOf(swatchCard, {swatchCard->width() / 2, 0}), c.outlineVariant);
        QVERIFY(vmCardPixelOf(swatchCard, {1, 1}) != kRed);
        // Two pixels in from the left and from the bottom, on the diagonal of another corner. The
        // next check, three pixels in at mid-height, shows that only the corners are cut.
        QVERIFY(vmCardPixelOf(swatchCard, {2, swatchCard->height() - 3}) != kRed);
        QCOMPARE(vmCardPixelOf(swatchCard, {3, swatchCard->height() / 2}), kRed);

        QVERIFY(saveScreen(&page, QStringLiteral("vm_card_") + QString::fromLatin1(QTest::currentDataTag())));
    }

    void borderChangesAreAnimated()
    {
        VmCardThemed themed{"en", VmBrightness::light};
        VmCard card{new QLabel("x")};
        card.resize(200, 80);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.shownBorderWidth(), 1.0);

        card.setBorderWidth(2);
        card.setBorderColor(QColor(Qt::red));
        // The value asked for changes at once; only the shown one takes time. No events run
        // between the setters and the next two checks, so the animation cannot have finished.
        QCOMPARE(card.borderWidth(), 2.0);
        // On the way: neither the old nor the new outline yet.
        QVERIFY(card.shownBorderWidth() < 2);
        QVERIFY(card.shownBorderColor() != QColor(Qt::red));
        QTRY_COMPARE_WITH_TIMEOUT(card.shownBorderWidth(), 2.0, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(card.shownBorderColor(), QColor(Qt::red), 1000);
        // Row 1 belongs to the outline only once it is 2 pixels wide.
        QCOMPARE(vmCardPixelOf(&card, {100, 1}), QColor(Qt::red));

        // Back to the theme's outline.
        card.setBorderColor(std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(card.shownBorderColor(), themed.colors().outlineVariant, 1000);
    }

    // A card given its outline before it is on screen shows that outline in its first frame: there
    // is nothing on screen to change from.
    void anOutlineGivenBeforeShowingIsNotAnimated()
    {
        VmCardThemed themed{"en", VmBrightness::light};
        VmCard card{new QLabel("x")};
        card.resize(200, 80);
        card.setBorderWidth(2);
        card.setBorderColor(QColor(Qt::red));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Compared once, without retrying, so an outline still on its way would fail here.
        QCOMPARE(card.shownBorderWidth(), 2.0);
        QCOMPARE(card.shownBorderColor(), QColor(Qt::red));
        QCOMPARE(vmCardPixelOf(&card, {100, 1}), QColor(Qt::red));
    }

    void outlineFollowsTheTheme()
    {
        VmCardThemed themed{"en", VmBrightness::light};
        VmCard card{new QLabel("x")};
        card.resize(200, 80);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(largestDifference(vmCardPixelOf(&card, {100, 0}), VmColors::light().outlineVariant) <= 2);
        themed.theme.forceBrightness(VmBrightness::dark);
        // Read straight after the switch with no wait, so a change of theme must reach the outline
        // at once, unlike a colour set on the card.
        QVERIFY(largestDifference(vmCardPixelOf(&card, {100, 0}), VmColors::dark().outlineVariant) <= 2);
        // The middle of the card is bare surface, as the label draws its short text at the left.
        QCOMPARE(vmCardPixelOf(&card, {100, 40}), VmColors::dark().surface);
    }

    void childCanBeReplaced()
    {
        VmCard card;
        QVERIFY(!card.child());
        QPointer<QLabel> first = new QLabel("a");
        card.setChild(first);
        QCOMPARE(card.child(), first.data());
        card.setChild(new QLabel("b"));
        // The guarded pointer is null without any event having run, so the card owns its child and
        // deletes the old one immediately when another replaces it.
        QVERIFY(!first);
        card.setPadding(QMargins{0, 0, 0, 0});
        card.resize(100, 40);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Even with the default outline, content without padding starts at the very corner.
        QCOMPARE(card.child()->geometry().topLeft(), QPoint(0, 0));
    }
};

QTEST_MAIN(VmCardTest)
#include "vm_card_test.moc"
