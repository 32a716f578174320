/*
 * Drives the offline banner through a real connection controller, reporting poll results by hand
 * so that no server has to answer. Two failed polls in a row bring the banner up and one success
 * hides it; the page below shows by its position whether the banner takes space. The other tests
 * check the wording in three languages, wrapping, and the painted pixels for each language and
 * brightness. Whatever a banner points to is declared before it, so it outlives the banner.
 */
#include "tests/support/memory_backend.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/ui/offline_banner.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// A controller that never beats (never started); the tests report polls to it.
struct Connection
{
    // Each member is built from the one before it, so the declaration order matters: the store
    // takes the backend, the client the store, the controller the client.
    std::shared_ptr<MemoryBackend> backend = std::make_shared<MemoryBackend>();
    PersistentTokenStore store{backend};
    ApiClient client{QStringLiteral("http://127.0.0.1:9/v1"), store};
    ConnectionController controller{client};

    // Takes two failures because one is not enough: a missing answer and a 503 count together.
    void goOffline()
    {
        controller.reportPollStatus(ConnectionController::noAnswer);
        controller.reportPollStatus(503);
    }
};

struct Themed
{
    // Must stay first, since the toolkit language and the theme are both given its address.
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    Themed(const QString& code, VmBrightness brightness) : locale{code} { theme.forceBrightness(brightness); }
};

// The home's column: the banner above a page.
struct Home
{
    // Owns the banner and the page: adding them to its layout makes them its children, so the raw
    // pointers below need no delete.
    QWidget window;
    OfflineBanner* banner;
    QLabel* page;

    Home(ConnectionController* connection, LocaleController* locale)
        : banner{new OfflineBanner{connection, locale}}, page{new QLabel{QStringLiteral("orders")}}
    {
        auto* layout = new QVBoxLayout{&window};
        // Without margins or spacing the page's y is the banner's height, or exactly 0 while the
        // banner is hidden.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(banner);
        layout->addWidget(page, 1);
    }
};

} // namespace

class OfflineBannerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void shownOnlyWhileOffline()
    {
        Connection connection;
        LocaleController locale{"en"};
        Home home{&connection.controller, &locale};
        home.window.resize(600, 400);
        home.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home.window));
        auto* banner = home.window.findChild<QWidget*>("offline-banner");
        QCOMPARE(banner, home.banner);
        QVERIFY(!banner->isVisible());
        QCOMPARE(home.page->y(), 0);

        // The first failure alone must leave the banner hidden; the next one reaches the limit.
        connection.controller.reportPollStatus(500);
        QVERIFY(!banner->isVisible());
        connection.controller.reportPollStatus(ConnectionController::noAnswer);
        QVERIFY(banner->isVisible());
        // Visibility changes at once, but the layout moves the page only when the event loop runs,
        // hence the retrying check.
        QTRY_VERIFY(home.page->y() >= banner->height());
        QCOMPARE(banner->geometry().width(), 600);

        // The first successful poll removes it.
        connection.controller.reportPollStatus(200);
        QVERIFY(!banner->isVisible());
        QTRY_COMPARE(home.page->y(), 0);
    }

    void textFollowsTheLanguage()
    {
        Connection connection;
        connection.goOffline();
        LocaleController locale{"en"};
        OfflineBanner banner{&connection.controller, &locale};
        QCOMPARE(banner.text(),
                 QStringLiteral("Connection to the server lost. You may miss orders; retrying automatically."));
        QCOMPARE(banner.accessibleName(), banner.text());
        // The same banner is kept across the switches, so it has to update its own text when the
        // locale changes.
        locale.set("fr");
        QCOMPARE(banner.text(), QString::fromUtf8("Connexion au serveur perdue. Vous pouvez manquer des commandes ; "
                                                  "nous réessayons automatiquement."));
        locale.set("ar");
        QCOMPARE(banner.text(), QString::fromUtf8("انقطع الاتصال بالخادم. قد تفوتك طلبات؛ نعيد المحاولة تلقائياً."));
    }

    void wrapsOnANarrowWindow()
    {
        LocaleController locale{"fr"};
        // A banner can be built without a controller; only its text matters for the height.
        OfflineBanner banner{nullptr, &locale};
        QVERIFY(banner.heightForWidth(260) > banner.heightForWidth(1200));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        Themed themed{code, brightness};
        const VmColors& colors = themed.theme.theme().colors();
        Connection connection;
        connection.goOffline();
        Home home{&connection.controller, &themed.locale};
        home.window.resize(520, 220);
        home.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home.window));
        // The grab must wait for the final layout, because the pixel positions below depend on it.
        QTRY_VERIFY(home.page->y() >= home.banner->height());

        const QImage image = home.window.grab().toImage();
        QCOMPARE(image.pixelColor(1, 1), colors.error);
        QCOMPARE(image.pixelColor(image.width() - 2, home.banner->height() - 2), colors.error);
        // The icon and the text are drawn in onError.
        int onError = 0;
        // Only exact matches count, so blended edge pixels are left out of the total.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < home.banner->height(); ++y)
                onError += image.pixelColor(x, y) == colors.onError ? 1 : 0;
        }
        QVERIFY(onError > 50);
        // The icon sits at the start of the line: left in French, right in Arabic.
        const int iconSide = code == "ar" ? image.width() - 28 : 16;
        bool iconDrawn = false;
        // At a width of 520 this scans columns 16 to 27 in French and 492 to 503 in Arabic, the
        // mirror image.
        for (int x = iconSide; x < iconSide + 12 && !iconDrawn; ++x) {
            for (int y = 0; y < home.banner->height() && !iconDrawn; ++y)
                iconDrawn = image.pixelColor(x, y) != colors.error;
        }
        QVERIFY(iconDrawn);
        // The sentence starts right beside the icon, whichever way it reads.
        const int textStart = code == "ar" ? image.width() - 66 : 46;
        bool textBesideIcon = false;
        // Likewise columns 46 to 65, or 454 to 473 in Arabic; text aligned to the wrong side would
        // leave them empty.
        for (int x = textStart; x < textStart + 20 && !textBesideIcon; ++x) {
            for (int y = 0; y < home.banner->height() && !textBesideIcon; ++y)
                textBesideIcon = image.pixelColor(x, y) == colors.onError;
        }
        QVERIFY(textBesideIcon);
        QVERIFY(saveScreen(image, QStringLiteral("offline_banner_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(OfflineBannerTest)
#include "offline_banner_test.moc"
