#include "tests/support/drain_events.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_style_sheet.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;

namespace {
const QColor kWidgetStyleBlue{0x10, 0x20, 0xd0};
const QColor kWidgetStyleRed{0xd0, 0x20, 0x20};
} // namespace

class WidgetStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    void cleanup() { qApp->setStyleSheet({}); }

    // The application's style sheet gives every widget its own font and colour back whenever it
    // polishes it again; a kept font and colour come back after it, plain ones do not.
    void keptFontAndColourOutliveTheStyleSheet()
    {
        QWidget window;
        auto* kept = new QLabel("kept", &window);
        auto* plain = new QLabel("plain", &window);
        WidgetStyle::keepFont(kept, u"fr", 22, 800);
        WidgetStyle::keepTextColor(kept, kWidgetStyleBlue);
        WidgetStyle::setTextColor(plain, kWidgetStyleBlue);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        qApp->setStyleSheet(QStringLiteral("QLabel { color: #d02020; font-size: 9px; }"));
        QTRY_COMPARE(plain->palette().color(QPalette::WindowText), kWidgetStyleRed);
        QCOMPARE(kept->palette().color(QPalette::WindowText), kWidgetStyleBlue);
        QCOMPARE(kept->palette().color(QPalette::Disabled, QPalette::WindowText), kWidgetStyleBlue);
        QCOMPARE(kept->font(), WidgetStyle::sizedFont(u"fr", 22, 800));
    }

    // The same style sheet given again leaves the widget alone: set on every rebuild of a screen,
    // it would otherwise repaint the widget each time. A different one applies at once.
    void sameStyleSheetDoesNotRepaint()
    {
        QLabel label("l");
        WidgetStyle::setStyleSheet(&label, QStringLiteral("color: #1020d0;"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        int paints = 0;
        struct PaintCounter : QObject
        {
            int& paints;
            explicit PaintCounter(int& count) : paints(count) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                paints += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } counter(paints);
        label.installEventFilter(&counter);
        WidgetStyle::setStyleSheet(&label, QStringLiteral("color: #1020d0;"));
        // A repaint asked for would run with the events it posted.
        drainPostedEvents();
        QCOMPARE(paints, 0);
        WidgetStyle::setStyleSheet(&label, QStringLiteral("color: #d02020;"));
        QCOMPARE(label.palette().color(QPalette::WindowText), kWidgetStyleRed);
        QTRY_VERIFY(paints > 0);
    }

    // Each variant is a class of its own that the theme's style sheet names: its colours hold when
    // enabled and disabled, though the filled button's :hover and :disabled rules outweigh a rule
    // that names a class only.
    void variantsKeepTheirLookEnabledAndDisabled_data()
    {
        const VmColors& c = VmColors::light();
        const QColor brand = QColor::fromRgb(0xFD, 0xC2, 0x18);
        const QColor onBrand = QColor::fromRgb(0x16, 0x25, 0x4F);
        const QColor none = Qt::transparent;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("disabledBackground");
        QTest::addColumn<QColor>("disabledText");
        QTest::newRow("filled") << QString() << brand << onBrand << c.surfaceHigh << c.textMuted;
        QTest::newRow("outlined") << "outlined" << none << c.text << none << c.textMuted;
        QTest::newRow("outlinedStrong") << "outlinedStrong" << none << c.text << none << c.textMuted;
        QTest::newRow("text") << "text" << none << c.link << none << c.textMuted;
        QTest::newRow("chip") << "chip" << c.surfaceLow << c.text << c.surfaceLow << c.text;
        QTest::newRow("success") << "success" << c.success << VmColors::readableOn(c.success) << c.surfaceHigh
                                 << c.textMuted;
        QTest::newRow("danger") << "danger" << c.error << c.onError << c.surfaceHigh << c.textMuted;
        QTest::newRow("dangerText") << "dangerText" << none << c.error << none << c.textMuted;
        QTest::newRow("smallText") << "smallText" << none << c.link << none << c.textMuted;
        QTest::newRow("largeChip") << "largeChip" << c.surface << c.text << c.surface << c.text;
        for (const char* accent : {"accent", "accentPill", "accentBanner", "strongAccent"})
            QTest::newRow(accent) << accent << c.accent << c.onAccent << c.surfaceHigh << c.textMuted;
        for (const char* onAccent : {"onAccent", "onAccentPill"})
            QTest::newRow(onAccent) << onAccent << c.onAccent << c.accent << c.surfaceHigh << c.textMuted;
        for (const char* filled : {"strong", "small"})
            QTest::newRow(filled) << filled << brand << onBrand << c.surfaceHigh << c.textMuted;
        QTest::newRow("tile") << "tile" << c.surfaceLow << onBrand << c.surfaceHigh << c.textMuted;
    }

    void variantsKeepTheirLookEnabledAndDisabled()
    {
        QFETCH(QString, kind);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(QColor, disabledBackground);
        QFETCH(QColor, disabledText);
        qApp->setStyleSheet(VmStyleSheet::build(VmColors::light(), VmScript::latin));
        QWidget window;
        const QByteArray name = kind.toLatin1();
        QPushButton* button = WidgetStyle::button("b", kind.isEmpty() ? nullptr : name.constData(), &window);
        button->setText(QStringLiteral("b"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPalette palette = button->palette();
        QCOMPARE(palette.color(QPalette::Active, QPalette::Button).rgba(), background.rgba());
        QCOMPARE(palette.color(QPalette::Active, QPalette::ButtonText), text);
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Button).rgba(), disabledBackground.rgba());
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::ButtonText), disabledText);
    }

    // A button's size is a class of its own: each kind of each size takes the size's height and
    // label over its variant's, and keeps the variant's colours.
    void sizesOutweighTheirVariants_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("height");
        for (const char* variant : {"", "Outlined", "OutlinedStrong", "Success"}) {
            const QString name = QString::fromLatin1(variant);
            const QString lower = name.isEmpty() ? name : name.left(1).toLower() + name.mid(1);
            QTest::addRow("compact%s", variant) << QStringLiteral("compact") + name << lower << 44;
            QTest::addRow("regular%s", variant) << QStringLiteral("regular") + name << lower << 48;
        }
    }

    void sizesOutweighTheirVariants()
    {
        QFETCH(QString, kind);
        QFETCH(QString, variant);
        QFETCH(int, height);
        qApp->setStyleSheet(VmStyleSheet::build(VmColors::light(), VmScript::latin));
        QWidget window;
        const QByteArray sizedName = kind.toLatin1();
        const QByteArray variantName = variant.toLatin1();
        QPushButton* sized = WidgetStyle::button("s", sizedName.constData(), &window);
        QPushButton* plain = WidgetStyle::button("p", variant.isEmpty() ? nullptr : variantName.constData(), &window);
        for (QPushButton* button : {sized, plain})
            button->setText(QStringLiteral("MMMM"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The size is the height inside the variant's outline.
        const int outline = variant == u"outlined" ? 1 : variant == u"outlinedStrong" ? 2 : 0;
        QCOMPARE(sized->sizeHint().height(), height + 2 * outline);
        QCOMPARE(sized->minimumHeight(), height + 2 * outline);
        QCOMPARE(sized->maximumHeight(), height + 2 * outline);
        const QFont bold = sized->font();
        QCOMPARE(bold.pixelSize(), 16);
        QCOMPARE(bold.weight(), QFont::Bold);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
            QCOMPARE(sized->palette().color(group, QPalette::Button), plain->palette().color(group, QPalette::Button));
            QCOMPARE(sized->palette().color(group, QPalette::ButtonText),
                     plain->palette().color(group, QPalette::ButtonText));
        }
    }

    // An input in error is outlined in the theme's error colour, through focus and a theme switch,
    // and loses the outline once fixed; the inputs beside it never take it.
    void inputErrorOutlineComesAndGoes()
    {
        LocaleController locale{QStringLiteral("fr")};
        VmThemeContext theme{&locale, [] { return false; }};
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* input = new QLineEdit(QStringLiteral("12,345"), &window);
        auto* beside = new QLineEdit(&window);
        QLineEdit* compact = new VmCompactLineEdit(&window);
        for (QLineEdit* edit : {input, beside, compact})
            layout->addWidget(edit);
        window.resize(300, 200);
        window.setFocusPolicy(Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setFocus();
        QTRY_VERIFY(window.hasFocus());
        // The outline in the middle of the top edge.
        const auto outline = [](QWidget* edit) { return edit->grab().toImage().pixelColor(edit->width() / 2, 0); };
        const int regularHeight = input->sizeHint().height();
        QCOMPARE(outline(input), VmColors::light().outline);

        WidgetStyle::setInputError(input, true);
        WidgetStyle::setInputError(compact, true);
        QCOMPARE(outline(input), VmColors::light().error);
        QCOMPARE(outline(compact), VmColors::light().error);
        QCOMPARE(outline(beside), VmColors::light().outline);
        QCOMPARE(input->sizeHint().height(), regularHeight);
        QVERIFY(compact->sizeHint().height() < regularHeight);
        input->setFocus();
        QTRY_VERIFY(input->hasFocus());
        QCOMPARE(outline(input), VmColors::light().error);

        theme.forceBrightness(VmBrightness::dark);
        QCOMPARE(outline(input), VmColors::dark().error);
        QCOMPARE(outline(beside), VmColors::dark().outline);

        WidgetStyle::setInputError(input, false);
        QCOMPARE(outline(input), VmColors::dark().focus);
        QVERIFY(input->styleSheet().isEmpty());
        beside->setFocus();
        QTRY_VERIFY(beside->hasFocus());
        QCOMPARE(outline(input), VmColors::dark().outline);
        QCOMPARE(input->sizeHint().height(), regularHeight);
    }

    // The busy accent button is disabled only while busy: it keeps its red, under its ring.
    void busyAccentButtonKeepsItsRedWhileBusy()
    {
        qApp->setStyleSheet(VmStyleSheet::build(VmColors::light(), VmScript::latin));
        QWidget window;
        auto* button = new VmAccentBusyButton(&window);
        button->setText(QStringLiteral("b"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button->setBusy(true);
        const QPalette palette = button->palette();
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Button), VmColors::light().accent);
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::ButtonText), VmColors::light().onAccent);
    }

    // A text button on a banner or a fill writes its label in the colour kept on it, whatever the
    // theme's sheet gives text buttons, through a theme switch as well.
    void inkButtonWritesInItsKeptColour()
    {
        LocaleController locale{QStringLiteral("fr")};
        VmThemeContext theme{&locale, [] { return false; }};
        QWidget window;
        QPushButton* button = WidgetStyle::button("b", "ink", &window);
        button->setText(QStringLiteral("MMMM"));
        const QColor ink = QColor::fromRgb(0xC0, 0x10, 0x80);
        WidgetStyle::keepTextColor(button, ink);
        window.resize(200, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The label's strokes are drawn in the ink itself.
        const auto written = [button, ink] {
            const QImage image = button->grab().toImage();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y).rgb() == ink.rgb())
                        return true;
                }
            }
            return false;
        };
        QVERIFY(written());
        theme.forceBrightness(VmBrightness::dark);
        QCOMPARE(button->palette().color(QPalette::ButtonText), ink);
        QVERIFY(written());
    }

    // A widget restyled without a style sheet of its own, as screens do where they apply their
    // theme: a theme switch recolours its fill and text, and neither that switch's polish nor a
    // later one takes its font away.
    void restyledWidgetFollowsTheThemeAndKeepsItsFont()
    {
        LocaleController locale{QStringLiteral("fr")};
        VmThemeContext theme{&locale, [] { return false; }};
        QWidget window;
        auto* pill = new QLabel(&window);
        pill->resize(80, 24);
        const QFont font = WidgetStyle::sizedFont(u"fr", 19, 800);
        const auto apply = [pill, font] {
            WidgetStyle::setFill(pill, vm(pill).surfaceHigh, 12);
            WidgetStyle::keepTextColor(pill, vm(pill).text);
            WidgetStyle::keepFont(pill, font);
        };
        apply();
        connect(&theme, &VmThemeContext::changed, pill, apply);
        window.resize(120, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto middle = [pill] { return QColor{pill->grab().toImage().pixel(40, 12)}; };
        QCOMPARE(middle(), VmColors::light().surfaceHigh);

        theme.forceBrightness(VmBrightness::dark);
        QCOMPARE(middle(), VmColors::dark().surfaceHigh);
        QCOMPARE(pill->palette().color(QPalette::WindowText), VmColors::dark().text);
        QCOMPARE(pill->font(), font);
        qApp->setStyleSheet(qApp->styleSheet() + QStringLiteral("\nQLabel { font-size: 9px; }"));
        QCOMPARE(pill->font(), font);
        QCOMPARE(middle(), VmColors::dark().surfaceHigh);
    }

    // A button whose icon size is zero asks the icon for a picture of no size: it is empty, and
    // nothing tries to paint on it (Qt would warn of a painter on a null device for each shape).
    void anIconOfNoSizeIsEmptyAndQuiet()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter")));
        QVERIFY(Icons::pixmap(IconName::qrCode, Qt::black, 0, 1.0).isNull());
        QPushButton button;
        button.setIcon(Icons::icon(IconName::qrCode, Qt::black));
        button.setIconSize(QSize(0, 0));
        button.resize(80, 40);
        QVERIFY(!button.grab().isNull());
        QVERIFY(!Icons::pixmap(IconName::qrCode, Qt::black, 16, 1.0).isNull());
    }

    // Every kind of button shows a text given through setText as written: Qt would read its "&" as
    // the mark of a keyboard shortcut, draw no "&" and underline the letter after it. A button
    // that draws its text itself draws what Qt's own buttons draw.
    void buttonTextsShowTheirAmpersands()
    {
        QPushButton push;
        QCheckBox check;
        QRadioButton radio;
        QToolButton tool;
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&push, &check, &radio, &tool}) {
            WidgetStyle::setText(button, QStringLiteral("Cold & salads"));
            QCOMPARE(spokenText(button), QStringLiteral("Cold & salads"));
            QCOMPARE(WidgetStyle::shownText(button), QStringLiteral("Cold & salads"));
            QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
        }
        push.setText(QStringLiteral("&Save && close"));
        QCOMPARE(WidgetStyle::shownText(&push), spokenText(&push));
    }

    void roleFontTakesTheScriptAndWeight()
    {
        const QFont regular = WidgetStyle::font("en", VmTextRole::bodyMedium);
        const QFont bold = WidgetStyle::font("en", VmTextRole::bodyMedium, 700);
        QCOMPARE(bold.weight(), QFont::Bold);
        QCOMPARE(bold.pixelSize(), regular.pixelSize());
        QVERIFY(WidgetStyle::font("ar", VmTextRole::bodyMedium).families() != regular.families());
        QLabel label;
        WidgetStyle::setRole(&label, "en", VmTextRole::bodyMedium, 700);
        QCOMPARE(label.font(), bold);
    }
};

QTEST_MAIN(WidgetStyleTest)
#include "widget_style_test.moc"
