// The restaurant settings and delivery settings pages: what they show, what a click does, and
// how they look in Arabic and French, light and dark.
#include "tests/restaurant/shop/shop/shop_screens.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_map/ui/map_picker_page.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_restaurant/shop/l10n/delivery_settings_texts.h"
#include "velmora_restaurant/shop/l10n/restaurant_settings_texts.h"
#include "velmora_restaurant/shop/ui/delivery_settings_page.h"
#include "velmora_restaurant/shop/ui/restaurant_location_card.h"
#include "velmora_restaurant/shop/ui/restaurant_settings_page.h"
#include "velmora_restaurant/shop/ui/restaurant_settings_pictures_card.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::test;

namespace {

// The names are uneven on purpose: only "grill" has all three languages, "pizza" has French alone
// and "seafood" lacks English. This lets the tests see a name fall back to another language.
const QJsonArray kCatalogue{
    QJsonObject{{"id", "grill"}, {"name", QJsonObject{{"ar", "مشاوي"}, {"fr", "Grillades"}, {"en", "Grill"}}}},
    QJsonObject{{"id", "pizza"}, {"name", QJsonObject{{"fr", "Pizza"}}}},
    QJsonObject{{"id", "seafood"}, {"name", QJsonObject{{"ar", "مأكولات بحرية"}, {"fr", "Fruits de mer"}}}},
};

// "legacy" is a chosen category that the catalogue does not list, so a save has to carry it
// through without a chip for it. There is no deliveryMinutes, and the minimum is 0; the form shows
// both as empty fields.
const QJsonObject kState{{"prepMinutes", 20}, {"minOrderMinor", 0}, {"categories", QJsonArray{"grill", "legacy"}}};

// A page under test on the fake platform, which answers the shop state, the catalogue, the
// delivery settings without a location and every write.
struct PageRig : ShopRig
{
    // The pages are handed this object's locale, so it has to outlive them. The destructor body
    // deletes the page before any member goes.
    Themed themed;
    // Does not own the page. It turns null when the page is destroyed, which is how the tests see
    // that a successful save closed it.
    QPointer<QWidget> page;

    // Sets up the process-wide settings and the default answers before the shop state is loaded
    // and before any page exists. A test changes an answer by registering the same route again,
    // and it does so before the action that sends the request.
    explicit PageRig(const QString& code = "en", VmBrightness brightness = VmBrightness::light)
        : ShopRig(kState), themed(code, brightness)
    {
        // The map's tiles and lookups go to the fake platform too.
        Env::apply(QStringLiteral(R"({"apiUrl": "%1"})").arg(server.baseUrl()));
        // The last notice outlives a test. Left in place, an earlier "Settings saved." could
        // satisfy a later wait before anything was saved.
        Notice::resetTestHooks();
        // A file name queued by an earlier test must not reach this one, since the upload buttons
        // are checked for being enabled or not.
        FileDialogs::resetTestHooks();
        server.on("GET", "/categories", FakeResponse::json(kCatalogue));
        // Echoes the written body as the answer, so a save gets back the values it sent.
        server.on("PUT", "/organizations/{id}/operations/settings",
                  [](const RecordedRequest& r) { return FakeResponse::json(r.object()); });
        server.on("GET", "/organizations/{id}/delivery-settings",
                  FakeResponse::json(QJsonObject{{"mode", "NONE"}, {"location", QJsonValue::Null}}));
        server.on("PUT", "/organizations/{id}/delivery-settings",
                  [](const RecordedRequest& r) { return FakeResponse::json(r.object()); });
        // A failed QVERIFY here would only leave the constructor and let the test go on with an
        // unloaded shop, so the run is aborted instead.
        if (!load())
            qFatal("the shop state did not load");
    }
    // The page goes first, while the shop, the api, the server and the locale it was given are
    // still alive. If it has already closed itself the pointer is null and the delete does
    // nothing. Resetting the environment keeps this server's address from reaching the next rig.
    ~PageRig()
    {
        delete page.data();
        Env::reset();
    }

    // Opens the page as its host would. An empty restaurantId stands for a user without a
    // restaurant, and an empty offer or welcome action leaves its card hidden. Open one page per
    // rig: the destructor deletes only the one held last.
    RestaurantSettingsPage* settings(QString restaurantId = "r-1", std::function<void()> offer = {},
                                     std::function<void()> welcome = {})
    {
        // The offer's words are passed as functions of the language, so the page can ask for them
        // in its own language without knowing the plans' text table.
        page = new RestaurantSettingsPage(
            {RestaurantSettingsControllers::make(shop, api, restaurantId), themed.locale, "Dar El Bahdja",
             std::move(offer), std::move(welcome),
             [](QStringView lang) { return OfferStrings::of(lang).t(u"requestOffer"); },
             [](QStringView lang) { return OfferStrings::of(lang).t(u"requestOfferHelp"); }});
        show();
        // The member is a plain QWidget so that both kinds of page can share it; the cast gives
        // back the type assigned just above.
        return static_cast<RestaurantSettingsPage*>(page.data());
    }
    DeliverySettingsPage* delivery()
    {
        page = new DeliverySettingsPage(DeliverySettingsControllers::make(api, "r-1"), themed.locale);
        show();
        return static_cast<DeliverySettingsPage*>(page.data());
    }
    // Clicks and visibility checks need a page that is really on show, with its layout at a known
    // size.
    void show()
    {
        page->resize(1366, 768);
        page->show();
    }

    // Gives null when the page has no widget with this key. Tests use that to tell a card that was
    // never built from one that is merely hidden.
    template <class W = QWidget> W* at(const QString& key) const { return find<W>(page, key); }
    // The null check comes first, so asking after the page has closed answers false.
    bool shown(const QString& key) const { return page && visibleIn(page, key); }
    // A missing widget fails the test under its key, but QVERIFY2 returns from this helper only;
    // the calling test runs on to its next check.
    void click(const QString& key) const
    {
        auto* widget = at(key);
        QVERIFY2(widget, qPrintable(key));
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // With no matching request this is an empty object, so a comparison fails with a readable
    // difference instead of calling last() on an empty list. The path is the concrete one, such as
    // /organizations/r-1/delivery-settings, not the {id} pattern used to register answers.
    QJsonObject lastWrite(const QByteArray& method, const QString& path) const
    {
        const auto writes = server.requests(method, path);
        return writes.isEmpty() ? QJsonObject() : writes.last().object();
    }
};

// Takes the picture as the screen shows it, at 1366x768 with nothing cut, and the whole column in
// a window tall enough to hold it.
void shoot(QWidget* page, const QString& name)
{
    page->resize(1366, 768);
    // Layout changes caused by the resize can wait in the event queue; handling them here keeps
    // the old geometry out of the picture.
    QCoreApplication::processEvents();
    QVERIFY(saveScreen(page, name));
    page->resize(1366, 1900);
    QCoreApplication::processEvents();
    // Grabs the widget itself rather than the screen, as 1900 pixels may be taller than the
    // display. The "-full" ending keeps it from overwriting the first picture.
    QVERIFY(saveScreen(page->grab().toImage(), name + "-full"));
}

} // namespace

class SettingsPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so texts are measured and drawn with the same fonts in all
    // of them.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void textTablesAreComplete()
    {
        verifyTextTable(RestaurantSettingsTexts::table());
        verifyTextTable(DeliverySettingsTexts::table());
    }

    void theSettingsFormStartsFromTheShopState()
    {
        PageRig rig;
        rig.settings();
        QCOMPARE(textIn(rig.page, RestaurantSettingsPage::nameKey), QStringLiteral("Dar El Bahdja"));
        QCOMPARE(rig.at<QLineEdit>(RestaurantSettingsPage::prepKey)->text(), QStringLiteral("20"));
        // The state has no deliveryMinutes, and an unknown time is shown as an empty field, not as
        // 0.
        QCOMPARE(rig.at<QLineEdit>(RestaurantSettingsPage::deliveryKey)->text(), QString());
        auto* minimum = rig.at<QLineEdit>(RestaurantSettingsPage::minOrderKey);
        // A stored minimum of 0 means there is none, so the field stays empty and the placeholder
        // says so.
        QCOMPARE(minimum->text(), QString());
        QCOMPARE(minimum->placeholderText(), QStringLiteral("No minimum"));
        // The catalogue arrives after the page is up, so the chips have to be waited for before
        // they are read.
        QTRY_VERIFY(rig.shown("settings-cat-pizza"));
        QVERIFY(rig.at<QPushButton>("settings-cat-grill")->isChecked());
        QVERIFY(!rig.at<QPushButton>("settings-cat-pizza")->isChecked());
        // A name given in French only shows in English too.
        QCOMPARE(rig.at<QPushButton>("settings-cat-pizza")->text(), QStringLiteral("Pizza"));
        // Later polls leave what the user typed alone.
        rig.at<QLineEdit>(RestaurantSettingsPage::prepKey)->setText("45");
        // The new state differs from the form in both respects, 25 minutes and no categories, so a
        // form that followed it would lose both the typed 45 and the checked grill.
        QVERIFY(rig.reload(QJsonObject{{"prepMinutes", 25}, {"categories", QJsonArray{}}}));
        QCOMPARE(rig.at<QLineEdit>(RestaurantSettingsPage::prepKey)->text(), QStringLiteral("45"));
        QVERIFY(rig.at<QPushButton>("settings-cat-grill")->isChecked());
    }

    void saveSendsTheChoiceAndCloses()
    {
        PageRig rig;
        rig.settings();
        QTRY_VERIFY(rig.shown("settings-cat-pizza"));
        rig.click("settings-cat-pizza");
        QVERIFY(rig.at<QPushButton>("settings-cat-pizza")->isChecked());
        // A decimal comma is accepted: "12,50" is sent as 1250 minor units.
        rig.at<QLineEdit>(RestaurantSettingsPage::minOrderKey)->setText("12,50");
        rig.click(RestaurantSettingsPage::saveKey);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Settings saved."));
        // The untouched 20 minutes go along, the empty delivery time becomes null, and "legacy"
        // survives although no chip shows it. The newly chosen "pizza" comes last.
        QCOMPARE(rig.lastWrite("PUT", "/organizations/r-1/operations/settings"),
                 json(R"({"prepMinutes": 20, "deliveryMinutes": null, "minOrderMinor": 1250,
                          "categories": ["grill", "legacy", "pizza"]})"));
        QTRY_VERIFY(rig.page.isNull());
    }

    void invalidValuesAndAFailedSaveKeepThePage()
    {
        PageRig rig;
        rig.settings();
        // 0 lies just below the accepted range of 1 to 240 minutes, so the form refuses it by
        // itself and no request goes out.
        rig.at<QLineEdit>(RestaurantSettingsPage::deliveryKey)->setText("0");
        rig.click(RestaurantSettingsPage::saveKey);
        QVERIFY(rig.shown(RestaurantSettingsPage::invalidKey));
        QCOMPARE(textIn(rig.page, RestaurantSettingsPage::invalidKey),
                 QStringLiteral("Check the values: times 1 to 240 minutes, minimum a valid amount."));
        QCOMPARE(rig.server.count("PUT", "/organizations/r-1/operations/settings"), 0);

        // Replaces the rig's echoing answer, so the next save gets past the form's own check and
        // fails on the server.
        rig.server.on("PUT", "/organizations/{id}/operations/settings", FakeResponse::error(500, "HTTP_500"));
        // 240 is the upper end of the range and still valid: the message has to go on this click,
        // without waiting for the server.
        rig.at<QLineEdit>(RestaurantSettingsPage::deliveryKey)->setText("240");
        rig.click(RestaurantSettingsPage::saveKey);
        QVERIFY(!rig.shown(RestaurantSettingsPage::invalidKey));
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Could not do that. Try again."));
        QVERIFY(!rig.page.isNull());
        // After a failure the button has to come back and the typed value has to stay, so the user
        // can simply try again.
        QVERIFY(rig.at(RestaurantSettingsPage::saveKey)->isEnabled());
        QCOMPARE(rig.at<QLineEdit>(RestaurantSettingsPage::deliveryKey)->text(), QStringLiteral("240"));
    }

    void aCatalogueThatFailsSaysSo()
    {
        PageRig rig;
        // Registered before the page opens, so its read of the catalogue already meets the
        // failure.
        rig.server.on("GET", "/categories", FakeResponse::error(503, "HTTP_503"));
        rig.settings();
        QTRY_VERIFY(rig.shown(RestaurantSettingsPage::categoriesErrorKey));
        QCOMPARE(textIn(rig.page, RestaurantSettingsPage::categoriesErrorKey),
                 QStringLiteral("Cannot reach the server. Make sure it is running."));
    }

    void aLogoTooLargeShowsUnderTheLogoOnly()
    {
        PageRig rig;
        QTemporaryDir dir;
        QFile file(dir.filePath("logo.jpg"));
        // The file is only a few bytes long. The size refusal comes from the server's 413 answer,
        // not from the file itself.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("\xFF\xD8\xFF a large photo") > 0);
        // Closing flushes the bytes to disk before the upload opens the file by name.
        file.close();
        rig.server.on("POST", "/organizations/{id}/images", FakeResponse::error(413, "FILE_TOO_LARGE"));
        // Answers the file dialog in advance, so the click on upload does not stop at a native
        // window.
        FileDialogs::setNextFileName(file.fileName());
        rig.settings();
        QVERIFY(rig.at(RestaurantSettingsPicturesCard::logoUploadKey)->isEnabled());
        rig.click(RestaurantSettingsPicturesCard::logoUploadKey);
        QTRY_VERIFY(rig.shown(RestaurantSettingsPicturesCard::logoErrorKey));
        QCOMPARE(textIn(rig.page, RestaurantSettingsPicturesCard::logoErrorKey),
                 QStringLiteral("Photo is larger than 5 MB"));
        QVERIFY(!rig.shown(RestaurantSettingsPicturesCard::coverErrorKey));
        // The logo is no longer busy: with a file to offer, its upload can be tried again.
        FileDialogs::setNextFileName(file.fileName());
        emit rig.shop.changed();
        QVERIFY(rig.at(RestaurantSettingsPicturesCard::logoUploadKey)->isEnabled());
        // Setting a logo takes two steps, a POST of the image and then a PUT that assigns it. A
        // refused POST must not be followed by the PUT.
        QCOMPARE(rig.server.count("PUT", "/organizations/r-1/images/logo"), 0);
    }

    void withoutARestaurantThereIsNoLocationAndNoUpload()
    {
        PageRig rig;
        // A file is on offer here, so the disabled buttons below come from the missing restaurant
        // and not from having nothing to pick.
        FileDialogs::setNextFileName("/tmp/logo.png");
        rig.settings(QString());
        // The card is not built at all, hence a lookup for null rather than a check for hidden.
        QVERIFY(!rig.at(RestaurantLocationCard::cardKey));
        QVERIFY(!rig.at(RestaurantSettingsPicturesCard::logoUploadKey)->isEnabled());
        QVERIFY(!rig.at(RestaurantSettingsPicturesCard::coverUploadKey)->isEnabled());
        QVERIFY(!rig.shown(RestaurantSettingsPage::requestOfferKey));
        QVERIFY(!rig.shown(RestaurantSettingsPage::welcomeKey));
    }

    void theOfferAndWelcomeCardsRunTheirActions()
    {
        PageRig rig;
        int offers = 0;
        int welcomes = 0;
        rig.settings(
            "r-1", [&] { ++offers; }, [&] { ++welcomes; });
        QVERIFY(rig.shown(RestaurantSettingsPage::requestOfferKey));
        QStringList offerTexts;
        for (const QLabel* label : rig.at(RestaurantSettingsPage::requestOfferKey)->findChildren<QLabel*>())
            offerTexts << label->text();
        // The offer's words come from the plans' texts, handed in by whoever opens the page.
        QVERIFY(offerTexts.contains(OfferStrings::of(u"en").t(u"requestOffer")));
        QVERIFY(offerTexts.contains(OfferStrings::of(u"en").t(u"requestOfferHelp")));
        rig.click(RestaurantSettingsPage::requestOfferKey);
        rig.click(RestaurantSettingsPage::welcomeKey);
        // Exactly one run for each click; a card that passed the click on twice would count 2.
        QCOMPARE(offers, 1);
        QCOMPARE(welcomes, 1);
    }

    void theLocationRefusalGoesOnceTheLocationIsSet()
    {
        PageRig rig;
        // The refusal stays in force for the whole test, so the message can go only because of the
        // location, not because a second save succeeded.
        rig.server.on("PUT", "/organizations/{id}/delivery-settings", FakeResponse::error(409, "LOCATION_REQUIRED"));
        rig.server.on("PUT", "/organizations/{id}/location", FakeResponse::json(QJsonObject{{"ok", true}}));
        rig.delivery();
        QTRY_VERIFY(rig.shown("dlv-mode-VELMORA"));
        rig.click("dlv-mode-VELMORA");
        QVERIFY(rig.shown(DeliverySettingsPage::maxKmKey));
        rig.click(DeliverySettingsPage::saveKey);
        QTRY_VERIFY(rig.shown(DeliverySettingsPage::problemKey));
        QCOMPARE(textIn(rig.page, DeliverySettingsPage::problemKey),
                 QStringLiteral("Set the restaurant location before turning delivery on."));
        QVERIFY(rig.at(DeliverySettingsPage::saveKey)->isEnabled());

        QTRY_VERIFY(rig.shown(RestaurantLocationCard::editKey));
        rig.click(RestaurantLocationCard::editKey);
        QWidget* picker = nullptr;
        // The picker is a top-level window and not a child of the page, so it is looked up among
        // the application's windows. The lambda runs again on each retry until a visible one turns
        // up.
        QTRY_VERIFY((picker = [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == "map-picker" && widget->isVisible())
                    return widget;
            // The cast gives both returns the type QWidget*; a bare nullptr would make the
            // lambda's return type ambiguous and not compile.
            return static_cast<QWidget*>(nullptr);
        }()));
        const QPointer<MapPickerPage> page = static_cast<MapPickerPage*>(picker);
        // Emits the picker's signal directly, so the test needs neither a map nor a lookup to
        // choose a place.
        emit page->confirmed(GeoPlace{36.7654, 3.0471, "12 Rue Didouche Mourad, Alger Centre"});
        QTRY_VERIFY(!rig.shown(DeliverySettingsPage::problemKey));
        QCOMPARE(rig.server.count("PUT", "/organizations/r-1/location"), 1);
    }

    void aFailedReadOffersRetry()
    {
        PageRig rig;
        rig.server.on("GET", "/organizations/{id}/delivery-settings", FakeResponse::error(500, "HTTP_500"));
        rig.delivery();
        QTRY_VERIFY(rig.shown(DeliverySettingsPage::retryKey));
        // Without settings read there is nothing to save, so Retry stands alone.
        QVERIFY(!rig.shown(DeliverySettingsPage::saveKey));
        QCOMPARE(textIn(rig.page, DeliverySettingsPage::problemKey),
                 QStringLiteral("Could not load delivery settings."));
        // The answer has to change before Retry is clicked, or the second read would fail like the
        // first.
        rig.server.on("GET", "/organizations/{id}/delivery-settings",
                      FakeResponse::json(json(R"({"mode": "OWN", "ownPricing": {"type": "FIXED", "feeMinor": 250}})")));
        rig.click(DeliverySettingsPage::retryKey);
        QTRY_VERIFY(rig.shown(DeliverySettingsPage::saveKey));
        // The key belongs to the whole choice row; the radio button that holds the state sits
        // inside it.
        QVERIFY(rig.at("dlv-mode-OWN")->findChild<QRadioButton*>()->isChecked());
        // 250 minor units are shown as "2,50", with a comma in English too.
        QCOMPARE(rig.at<QLineEdit>(DeliverySettingsPage::feeKey)->text(), QStringLiteral("2,50"));
        // Saved unchanged, the stored fee goes back as it was.
        rig.click(DeliverySettingsPage::saveKey);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Delivery settings saved."));
        QCOMPARE(rig.lastWrite("PUT", "/organizations/r-1/delivery-settings").value("ownPricing").toObject(),
                 json(R"({"type": "FIXED", "feeMinor": 250})"));
        QTRY_VERIFY(rig.page.isNull());
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's tag goes into the file name, so no language and brightness pair overwrites
        // another's picture.
        const QString suffix = QString::fromLatin1(QTest::currentDataTag());
        {
            PageRig rig(code, brightness);
            rig.settings(
                "r-1", [] {}, [] {});
            // Both the chips and the location card fill in after the page opens; a picture taken
            // earlier would show it half loaded.
            QTRY_VERIFY(rig.shown("settings-cat-pizza"));
            QTRY_VERIFY(rig.shown(RestaurantLocationCard::editKey));
            shoot(rig.page, "restaurant-settings-" + suffix);
        }
        {
            // The first rig is gone by now: its own block ended, so its environment reset cannot
            // undo the one this rig applies.
            PageRig rig(code, brightness);
            // Distance pricing with a maximum of 7.5 km fills more of the form than the default
            // mode NONE would.
            rig.server.on("GET", "/organizations/{id}/delivery-settings",
                          FakeResponse::json(json(R"({"mode": "OWN", "ownPricing": {"type": "DISTANCE",
                                                     "baseMinor": 15000, "perKmMinor": 2050}, "maxDistanceKm": 7.5,
                                                     "location": null})")));
            rig.delivery();
            QTRY_VERIFY(rig.shown(DeliverySettingsPage::saveKey));
            QTRY_VERIFY(rig.shown(RestaurantLocationCard::editKey));
            shoot(rig.page, "delivery-settings-" + suffix);
        }
    }
};

// Supplies a main with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(SettingsPagesTest)
#include "settings_pages_test.moc"
