/*
 * Paints one page of styled components for each screen row and compares single pixels of it with
 * the colour tokens of the theme in force. SamplePage lays out the widgets and exposes those the
 * test measures; pixelOf and hasColor grab a widget into an image and read the colours there. The
 * language and theme objects have to exist before the page, and the page has to be shown and its
 * input focused before pixels are read. Layout direction and fonts are checked on the same page,
 * and its picture is saved last.
 */
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using velmora::LocaleController;
using velmora::VmBrightness;
using velmora::VmColors;
using velmora::VmTextRole;
using velmora::VmThemeContext;

namespace {

// A page with the common components in one card, the way screens put them together.
class SamplePage : public QWidget
{
public:
    // Texts, the heading font and the detail colour are read once, here. A later change of
    // language or brightness does not reach them, so each combination needs a new page.
    SamplePage(const VmThemeContext& theme, const velmora::AppL10n& l10n)
    {
        setAutoFillBackground(true);
        auto* page = new QVBoxLayout{this};
        // No margin at the top and sides, so the app bar reaches the edges; the card and snack bar
        // rows bring their own 16 px.
        page->setContentsMargins(0, 0, 0, 16);

        auto* bar = new velmora::VmAppBar;
        bar->setObjectName(QStringLiteral("app-bar"));
        auto* barLayout = new QHBoxLayout{bar};
        auto* title = new velmora::VmAppBarTitle{l10n.appTitle()};
        barLayout->addWidget(title);
        barLayout->addStretch();
        page->addWidget(bar);

        card = new velmora::VmCardFrame;
        card->setObjectName(QStringLiteral("sample-card"));
        auto* body = new QVBoxLayout{card};
        body->setContentsMargins(16, 16, 16, 16);
        body->setSpacing(12);
        // In the Arabic text U+2066 and U+2069 isolate the number, which keeps the hash and digits
        // in left-to-right order inside the right-to-left line.
        heading = new QLabel{l10n.pick(u"طلب رقم \u2066\u200E#1024\u2069", u"Commande n° #1024", u"Order #1024")};
        heading->setFont(theme.theme().font(VmTextRole::titleMedium));
        body->addWidget(heading);
        auto* detail =
            new QLabel{l10n.pick(u"الإجمالي: \u20661 250,00 دج\u2069", u"Total : 1 250,00 DA", u"Total: 1 250,00 DA")};
        detail->setStyleSheet(QStringLiteral("color: %1;").arg(theme.theme().colors().textMuted.name()));
        body->addWidget(detail);

        input = new QLineEdit;
        input->setObjectName(QStringLiteral("sample-input"));
        input->setPlaceholderText(l10n.pick(u"ملاحظة للمطبخ", u"Note pour la cuisine", u"Note for the kitchen"));
        body->addWidget(input);
        wrong = new QLineEdit{QStringLiteral("12,345")};
        velmora::WidgetStyle::setInputError(wrong, true);
        body->addWidget(wrong);

        auto* choices = new QHBoxLayout;
        check = new QCheckBox{l10n.pick(u"طباعة الإيصال", u"Imprimer le reçu", u"Print the receipt")};
        check->setChecked(true);
        choices->addWidget(check);
        auto* radio = new QRadioButton{l10n.pick(u"توصيل", u"Livraison", u"Delivery")};
        radio->setChecked(true);
        choices->addWidget(radio);
        chip = new velmora::VmChipButton{l10n.pick(u"جديد", u"Nouveau", u"New")};
        // Has to come before setChecked, which Qt ignores on a button that is not checkable.
        chip->setCheckable(true);
        chip->setChecked(true);
        choices->addWidget(chip);
        choices->addStretch();
        body->addLayout(choices);

        auto* line = new velmora::VmDivider;
        body->addWidget(line);

        auto* actions = new QHBoxLayout;
        filled = new QPushButton{l10n.pick(u"قبول", u"Accepter", u"Accept")};
        filled->setObjectName(QStringLiteral("accept-button"));
        outlined = new velmora::VmOutlinedButton{l10n.pick(u"رفض", u"Refuser", u"Reject")};
        auto* text = new velmora::VmTextButton{l10n.pick(u"التفاصيل", u"Détails", u"Details")};
        auto* disabled = new QPushButton{l10n.pick(u"جاهز", u"Prêt", u"Ready")};
        disabled->setEnabled(false);
        actions->addWidget(filled);
        actions->addWidget(outlined);
        actions->addWidget(text);
        actions->addWidget(disabled);
        // The stretch pushes the buttons to the leading side, left or right by language, which the
        // test reads from `filled`.
        actions->addStretch();
        body->addLayout(actions);

        auto* cardRow = new QHBoxLayout;
        cardRow->setContentsMargins(16, 0, 16, 0);
        cardRow->addWidget(card);
        page->addLayout(cardRow);
        page->addStretch();

        auto* snack = new velmora::VmSnackBar;
        auto* snackLayout = new QHBoxLayout{snack};
        snackLayout->addWidget(new QLabel{l10n.pick(u"تم قبول الطلب", u"Commande acceptée", u"Order accepted")});
        auto* snackRow = new QHBoxLayout;
        snackRow->setContentsMargins(16, 0, 16, 0);
        snackRow->addWidget(snack);
        page->addLayout(snackRow);
        resize(640, 560);
    }

    // The widgets the test measures. The layouts hand them to Qt parents inside the page, so the
    // pointers are valid only while the page lives.
    QFrame* card{nullptr};
    QLabel* heading{nullptr};
    QLineEdit* input{nullptr};
    QLineEdit* wrong{nullptr};
    QCheckBox* check{nullptr};
    QPushButton* chip{nullptr};
    QPushButton* filled{nullptr};
    QPushButton* outlined{nullptr};
};

// Paints the widget afresh on each call. `at` counts from the widget's own top left corner and
// must lie inside the image; the result is opaque, as QColor drops the alpha of a plain QRgb.
QColor pixelOf(QWidget* widget, QPoint at)
{
    return QColor{widget->grab().toImage().pixel(at)};
}

// The centre of the widget's first run of `color` along its middle row, or -1.
bool hasColor(QWidget* widget, const QColor& color)
{
    // One grab serves the whole search, and the first exact match ends it. Blended edge pixels do
    // not count, so the colour must appear unmixed somewhere.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor{image.pixel(x, y)} == color)
                return true;
        }
    }
    return false;
}

} // namespace

class ThemeScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { velmora::VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void sampleCard_data() { velmora::test::addScreenRows(); }
    void sampleCard()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // Declared first because the objects below are given its address. Locals die in reverse
        // order, so the page goes first and the locale last.
        LocaleController locale{code};
        velmora::ToolkitLanguage toolkit{&locale};
        // The fixed probe keeps the machine's own setting out of the pictures.
        VmThemeContext theme{&locale, [] { return false; }};
        theme.forceBrightness(brightness);
        const VmColors& c = theme.theme().colors();

        SamplePage page{theme, locale.l10n()};
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.input->setFocus();
        QTRY_VERIFY(page.input->hasFocus());

        // Surfaces and component colours come from the tokens of the brightness in force.
        QCOMPARE(pixelOf(&page, {2, page.height() / 2}), c.surface);
        // Four pixels down is past the border and still within the body's 16 px margin, so no
        // child covers the point.
        QCOMPARE(pixelOf(page.card, {page.card->width() / 2, 4}), c.surfaceLow);
        QCOMPARE(pixelOf(page.card, {page.card->width() / 2, 0}), c.outlineVariant);
        QCOMPARE(pixelOf(page.filled, {3, page.filled->height() / 2}).rgba(), QRgb{0xFFFDC218});
        QCOMPARE(pixelOf(page.outlined, {0, page.outlined->height() / 2}), c.outline);
        QCOMPARE(pixelOf(page.input, {1, page.input->height() / 2}), c.focus);
        QCOMPARE(pixelOf(page.wrong, {0, page.wrong->height() / 2}), c.error);
        QCOMPARE(pixelOf(page.chip, {page.chip->width() / 2, 2}).rgba(), QRgb{0xFFFDC218});
        QVERIFY(page.filled->height() >= 52);
        QVERIFY(page.outlined->height() >= 48);
        // A checked box is yellow with a navy mark.
        QVERIFY(hasColor(page.check, QColor::fromRgba(0xFFFDC218)));
        QVERIFY(hasColor(page.check, QColor::fromRgba(0xFF16254F)));

        // Arabic mirrors the card: the first action sits at the right end.
        const int buttonMiddle = page.filled->geometry().center().x();
        // The button's parent is the card, so its geometry is already in card coordinates.
        if (code == u"ar")
            QVERIFY(buttonMiddle > page.card->width() / 2);
        else
            QVERIFY(buttonMiddle < page.card->width() / 2);
        // QFontInfo names the font that was found, not the one requested, so a missing family
        // shows up here.
        QCOMPARE(QFontInfo{page.heading->font()}.family(),
                 code == u"ar" ? QStringLiteral("Cairo") : QStringLiteral("Poppins SemiBold"));

        // A failed check above returns early, so a picture is written only for a row that passed
        // them. The row's tag keeps the file names apart.
        QVERIFY(velmora::test::saveScreen(&page, QStringLiteral("theme_sample_card_") + QTest::currentDataTag()));
    }
};

QTEST_MAIN(ThemeScreensTest)
#include "theme_screens_test.moc"
