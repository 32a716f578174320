/*
 * Exercises the two rows that open the privacy and terms pages, from the address they build to the
 * picture they draw. The address is tested as a plain function; the click tests put a fake
 * launcher in a registry and read back which addresses reached it. A LocaleController passed by
 * pointer supplies the language, and it is declared before the widget so that it outlives it. The
 * last test draws the rows in each language and brightness and looks at single pixels to see on
 * which side the title lies.
 */
#include "tests/support/fake_url_launcher.h"
#include "tests/support/screens.h"
#include "tests/support/test_registry.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QAbstractButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Whether anything is drawn in `box` other than the row's background.
bool hasInk(const QImage& image, const QRect& box)
{
    // The pixel near the top left corner stands for the background, so nothing may be drawn there.
    // The comparison is exact, which means that even a faint smoothed edge counts as ink.
    const QColor background = image.pixelColor(2, 2);
    // QRect::right() and bottom() are the last pixels inside the box, hence the inclusive loops: a
    // box at 16 with width 24 covers 16 to 39. The box must lie within the image.
    for (int x = box.left(); x <= box.right(); ++x) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

// The rows carry their key as object name. The result is null when no button has that name, so a
// caller that is not sure must check it.
QAbstractButton* row(QWidget* tiles, const char* key)
{
    return tiles->findChild<QAbstractButton*>(QString::fromLatin1(key));
}

} // namespace

class LegalLinksTilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests, so that text is measured and drawn with the application's
    // own fonts. The folder comes from a macro set by the build.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void addressOfAPage_data()
    {
        QTest::addColumn<QString>("siteBase");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("url");
        QTest::newRow("built-in site") << LegalLinksTiles::defaultSiteBase << "privacy"
                                       << "ar"
                                       << "http://localhost:4600/privacy?lang=ar";
        QTest::newRow("one trailing slash") << "https://velmora.example/"
                                            << "terms"
                                            << "fr"
                                            << "https://velmora.example/terms?lang=fr";
        QTest::newRow("double trailing slash") << "https://velmora.example//"
                                               << "terms"
                                               << "en"
                                               << "https://velmora.example/terms?lang=en";
        QTest::newRow("site under a path") << "https://velmora.example/legal/"
                                           << "privacy"
                                           << "en"
                                           << "https://velmora.example/legal/privacy?lang=en";
    }
    void addressOfAPage()
    {
        QFETCH(QString, siteBase);
        QFETCH(QString, page);
        QFETCH(QString, language);
        QFETCH(QString, url);
        QCOMPARE(LegalLinksTiles::legalUrl(siteBase, page, language), url);
    }

    // Each row opens its page in the interface language through the URL launcher.
    void rowsOpenThePagesInTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("privacy");
        QTest::addColumn<QString>("terms");
        QTest::newRow("ar") << "ar" << QString::fromUtf8("سياسة الخصوصية") << QString::fromUtf8("شروط الاستخدام");
        QTest::newRow("fr") << "fr" << QString::fromUtf8("Politique de confidentialité")
                            << QStringLiteral("Conditions d'utilisation");
        QTest::newRow("en") << "en"
                            << "Privacy policy"
                            << "Terms of use";
    }
    void rowsOpenThePagesInTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, privacy);
        QFETCH(QString, terms);
        TestRegistry registry;
        // The registry owns the fake; the raw pointer is for reading what was launched and is
        // valid while the registry lives.
        auto* launcher = registry.registerService(std::make_unique<FakeUrlLauncher>());
        LocaleController locale{code};
        // No site is given, so the rows use the built-in one, which is why the addresses below
        // start with localhost.
        LegalLinksTiles tiles{&locale};
        tiles.resize(360, tiles.sizeHint().height());
        tiles.show();
        // Positions and mouse clicks are reliable only once the window is on screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&tiles));

        QAbstractButton* privacyRow = row(&tiles, LegalLinksTiles::privacyKey);
        QAbstractButton* termsRow = row(&tiles, LegalLinksTiles::termsKey);
        QVERIFY(privacyRow && termsRow);
        QCOMPARE(privacyRow->text(), privacy);
        QCOMPARE(termsRow->text(), terms);
        // Privacy first, then terms.
        QVERIFY(privacyRow->y() < termsRow->y());

        // Clicked in the opposite order to the rows, so the recorded list proves which row opened
        // which page.
        QTest::mouseClick(termsRow, Qt::LeftButton);
        QTest::mouseClick(privacyRow, Qt::LeftButton);
        QCOMPARE(launcher->launched, (QList<QUrl>{QUrl("http://localhost:4600/terms?lang=" + code),
                                                  QUrl("http://localhost:4600/privacy?lang=" + code)}));
    }

    void followsALanguageChange()
    {
        TestRegistry registry;
        auto* launcher = registry.registerService(std::make_unique<FakeUrlLauncher>());
        LocaleController locale{"ar"};
        LegalLinksTiles tiles{&locale, QStringLiteral("https://velmora.example/")};
        // The texts are read straight after this call, with no event loop in between, so the rows
        // must update within it. The next click must then carry the new language as well.
        locale.set("fr");
        QCOMPARE(row(&tiles, LegalLinksTiles::termsKey)->text(), QStringLiteral("Conditions d'utilisation"));
        row(&tiles, LegalLinksTiles::termsKey)->click();
        QCOMPARE(launcher->launched, QList<QUrl>{QUrl("https://velmora.example/terms?lang=fr")});
    }

    void openingFailsQuietly()
    {
        // The rows are built while no registry exists, so the launcher has to be looked up at the
        // click and not in the constructor.
        LocaleController locale{"en"};
        LegalLinksTiles tiles{&locale};
        {
            // No launcher at all.
            TestRegistry registry;
            row(&tiles, LegalLinksTiles::privacyKey)->click();
        }
        // A launcher that finds no handler.
        TestRegistry registry;
        auto* launcher = registry.registerService(std::make_unique<FakeUrlLauncher>());
        // The fake still records the address it refuses. A count of one shows that the click
        // reached it and that the failure was not followed by a second try.
        launcher->accepts = false;
        row(&tiles, LegalLinksTiles::privacyKey)->click();
        QCOMPARE(launcher->launched.size(), 1);
    }

    void screens_data() { velmora::test::addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        LocaleController locale{code};
        // The toolkit language and the theme both keep to the same locale, and they are set up
        // before any widget is made, so the page is laid out in the right direction from the
        // start.
        ToolkitLanguage toolkit{&locale};
        VmThemeContext theme{&locale, [] { return false; }};
        theme.forceBrightness(brightness);

        QWidget page;
        page.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 16, 0, 16);
        auto* tiles = new LegalLinksTiles{&locale};
        layout->addWidget(tiles);
        // Takes the height that is left: 160 less margins of 32 and rows of 112 leaves 16. Without
        // it the layout could stretch the rows and the height check below would fail.
        layout->addStretch();
        page.resize(360, 160);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // The rows are only as tall as their content, each at least a list row high.
        QCOMPARE(tiles->height(), 112);
        // The title follows the leading icon: on its right in French, on its left in Arabic, so the
        // stretch just after the icon on the left holds text in French only.
        const QImage privacyRow = row(tiles, LegalLinksTiles::privacyKey)->grab().toImage();
        // The left 24 by 24 box holds ink in both directions, so this alone cannot tell them
        // apart. The next check can: x from 60 to 99 is where a French title begins, while an
        // Arabic one starts from the other side.
        QCOMPARE(hasInk(privacyRow, QRect(16, 16, 24, 24)), true);
        QCOMPARE(hasInk(privacyRow, QRect(60, 8, 40, 40)), code != "ar");
        // The row's tag is part of the name, so each language and brightness gets a picture of its
        // own.
        QVERIFY(saveScreen(&page, QStringLiteral("legal_links_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(LegalLinksTilesTest)
#include "legal_links_tiles_test.moc"
