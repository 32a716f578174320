// The restaurant location card against the fake platform: what it reads, and the outcome of a place
// picked on the map and saved.
#include "tests/plans/onboarding/onboarding_rig.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/l10n/location_texts.h"
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"
#include "velmora_restaurant/shop/ui/location_notice_bar.h"
#include "velmora_restaurant/shop/ui/restaurant_location_card.h"

#include <QVBoxLayout>

using namespace velmora;
using namespace velmora::test;

namespace {

const GeoPlace kPlace{36.7654, 3.0471, QStringLiteral("12 Rue Didouche Mourad, Alger Centre")};

// Member order matters: api is built from rig's client, and card is declared last so that it is
// destroyed first, before the api, the locale and the callback target it was given.
struct CardRig
{
    OnboardingRig rig;
    LocationApi api{rig.platform.client};
    // Filled by the card's callback. Still empty at the end of a test, it means the card reported
    // no new location.
    std::optional<RestaurantLocation> changed;
    std::unique_ptr<RestaurantLocationCard> card;

    explicit CardRig(const QString& language = "en", VmBrightness brightness = VmBrightness::light)
        : rig(language, brightness)
    {
        // The last notice is kept in static state, so without this reset a key left by an earlier
        // row could satisfy a later check.
        Notice::resetTestHooks();
    }
    // Register an answer that the first read depends on before calling this, because the card may
    // ask for the location as soon as it exists.
    RestaurantLocationCard& open()
    {
        card =
            std::make_unique<RestaurantLocationCard>(std::make_unique<RestaurantLocationController>(api, "org_1"),
                                                     rig.locale, [this](const RestaurantLocation& l) { changed = l; });
        card->resize(520, 240);
        card->show();
        return *card;
    }
    // A widget that doesn't exist counts as not shown, so callers need no null check. isVisible
    // also needs the ancestors to be visible, which is why open() shows the card.
    bool shown(const char* key) const
    {
        auto* widget = card->findChild<QWidget*>(key);
        return widget && widget->isVisible();
    }
    QPushButton* edit() const { return card->findChild<QPushButton*>(RestaurantLocationCard::editKey); }
};

} // namespace

class RestaurantLocationCardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other tests, so texts in the saved screens are drawn with
    // the loaded fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void textTableIsComplete() { test::verifyTextTable(LocationTexts::table()); }

    void aReadErrorOffersRetryThenTheMissingNote()
    {
        CardRig r;
        r.rig.server().on("GET", "/organizations/{org}/delivery-settings", FakeResponse::error(500, "HTTP_500"));
        r.open();
        QTRY_VERIFY(r.shown(RestaurantLocationCard::retryKey));
        // After a failed read it isn't known whether a place is stored, so the card offers a retry
        // and no edit button.
        QVERIFY(!r.shown(RestaurantLocationCard::editKey));
        // The new answer must be in place before the click, because the click starts the second
        // read.
        r.rig.server().on("GET", "/organizations/{org}/delivery-settings",
                          FakeResponse::json(QJsonObject{{"location", QJsonValue::Null}}));
        r.card->findChild<QPushButton*>(RestaurantLocationCard::retryKey)->click();
        QTRY_VERIFY(r.shown(RestaurantLocationCard::missingKey));
        QCOMPARE(r.edit()->text(), QStringLiteral("Set location"));
    }

    void savingTellsTheOutcome_data()
    {
        // A short tag that the test turns into a server answer. A tag without a branch of its own
        // is sent as the error code of a 400 answer, as LOCATION_OUTSIDE_ALGERIA is.
        QTest::addColumn<QByteArray>("outcome");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << QByteArray("ok") << "loc-saved"
                               << "Restaurant location saved." << true;
        // The warning row counts as saved: the address appears and the callback fires as for "ok",
        // and the notice alone differs.
        QTest::newRow("outside the wilaya")
            << QByteArray("warning") << "loc-outside-wilaya"
            << "Location saved, but it looks outside your restaurant's wilaya. Make sure the pin is on the shop."
            << true;
        QTest::newRow("outside Algeria") << QByteArray("LOCATION_OUTSIDE_ALGERIA") << "loc-error"
                                         << "This location isn't valid (outside Algeria). Drop the pin on the shop."
                                         << false;
        QTest::newRow("refused") << QByteArray("HTTP_500") << "loc-error"
                                 << "Couldn't save the location. Try again." << false;
        // The connection is dropped during the answer, so there is no platform code to go by and
        // the notice speaks of reaching the server.
        QTest::newRow("no answer") << QByteArray("cut") << "loc-error"
                                   << "Cannot reach the server. Make sure it is running." << false;
    }
    void savingTellsTheOutcome()
    {
        QFETCH(QByteArray, outcome);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, saved);
        CardRig r;
        r.open();
        // No answer for the delivery settings is registered here; the rig's own answer leads to
        // the missing note, so every row starts without a place.
        QTRY_VERIFY(r.shown(RestaurantLocationCard::missingKey));
        // The order of the branches matters, since the last one takes any tag left over. HTTP_500
        // needs its own branch to get status 500 and not 400.
        const FakeResponse answer = outcome == "ok" ? FakeResponse::json(QJsonObject{{"ok", true}})
                                    : outcome == "warning"
                                        ? FakeResponse::json(QJsonObject{{"ok", true}, {"warning", "OUTSIDE_WILAYA"}})
                                    : outcome == "cut"      ? FakeResponse::closeMidway()
                                    : outcome == "HTTP_500" ? FakeResponse::error(500, "HTTP_500")
                                                            : FakeResponse::error(400, QString::fromLatin1(outcome));
        r.rig.server().on("PUT", "/organizations/{org}/location", answer);
        QVERIFY(r.rig.pickPlace(r.edit(), kPlace));
        // The notice arrives after the server's answer, so it is waited for; the checks that
        // follow are made once and rely on the card being up to date by then.
        QTRY_COMPARE(Notice::lastKey(), key);
        QCOMPARE(Notice::lastText(), text);
        QCOMPARE(r.changed.has_value(), saved);
        // On a failed save the picked address must not appear, as the card would then show a place
        // the platform doesn't hold.
        QCOMPARE(r.shown(RestaurantLocationCard::addressKey), saved);
        if (saved) {
            QCOMPARE(r.card->findChild<QLabel*>(RestaurantLocationCard::addressKey)->text(), kPlace.text);
            QCOMPARE(r.edit()->text(), QStringLiteral("Edit location"));
        }
    }

    void leavingThePickerChangesNothing()
    {
        CardRig r;
        r.open();
        QTRY_VERIFY(r.shown(RestaurantLocationCard::missingKey));
        r.edit()->click();
        QTRY_VERIFY(OnboardingRig::window("map-picker"));
        // QPointer turns null when the page is deleted, so the wait below sees the picker really
        // go. A plain pointer would be left dangling.
        const QPointer<QWidget> page = OnboardingRig::window("map-picker");
        page->findChild<QAbstractButton*>("map-back")->click();
        QTRY_VERIFY(page.isNull());
        // Nothing may follow: a save on its way would be under way until answered.
        QVERIFY(waitUntilIdle(r.rig.platform.client));
        // Both a notice and a request are ruled out: the first would show that an outcome was
        // announced, the second that a save was sent.
        QVERIFY(Notice::lastKey().isEmpty());
        QVERIFY(r.rig.sent("PUT", "/organizations/*/location").isEmpty());
        QVERIFY(r.shown(RestaurantLocationCard::missingKey));
    }

    // The home's strip: shown only once the read says the place is missing, hidden on a failed read,
    // gone after a place is saved from it; another restaurant reads again before it shows.
    void noticeBarFollowsTheRead_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no location") << FakeResponse::json(QJsonObject{{"location", QJsonValue::Null}}) << true;
        QTest::newRow("a location") << FakeResponse::json(QJsonObject{
                                           {"location",
                                            QJsonObject{{"lat", 36.7}, {"lng", 3.0}, {"address", "Alger"}}}})
                                    << false;
        QTest::newRow("read fails") << FakeResponse::error(500, "HTTP_500") << false;
    }
    void noticeBarFollowsTheRead()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, shown);
        CardRig r;
        // Set before the bar is created, so that its first read gets the answer of this row.
        r.rig.server().on("GET", "/organizations/{org}/delivery-settings", answer);
        QWidget host;
        // The host owns the bar and is declared after the rig, so both are destroyed before the
        // api and locale they use.
        auto* bar =
            new LocationNoticeBar(std::make_unique<RestaurantLocationController>(r.api, "org_1"), r.rig.locale, &host);
        host.resize(700, 80);
        host.show();
        QCOMPARE(bar->objectName(), QStringLiteral("loc-org_1"));
        // Checked before the event loop has run, so no answer can have arrived yet: the bar must
        // start hidden in every row.
        QVERIFY(!bar->isVisible());
        // The wait is for the end of the read, not for visibility. In the rows that expect a
        // hidden bar, visibility is already false at the start and such a wait would end before
        // the answer came.
        QTRY_VERIFY(!bar->controller().loading());
        QCOMPARE(bar->isVisible(), shown);
        // missing() may hold no value, and value_or(false) treats that like a place that is
        // present.
        QCOMPARE(bar->missing().value_or(false), shown);
    }

    void noticeBarHidesOnceThePlaceIsSaved()
    {
        CardRig r;
        QWidget host;
        auto* bar =
            new LocationNoticeBar(std::make_unique<RestaurantLocationController>(r.api, "org_1"), r.rig.locale, &host);
        host.resize(700, 80);
        host.show();
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->findChild<QPushButton*>(LocationNoticeBar::setKey)->text(), QStringLiteral("Set location"));
        r.rig.server().on("PUT", "/organizations/{org}/location", FakeResponse::json(QJsonObject{{"ok", true}}));
        // The place is picked through the bar's own button, so this covers the way from the strip
        // to the map picker and the save.
        QVERIFY(r.rig.pickPlace(bar->findChild<QPushButton*>(LocationNoticeBar::setKey), kPlace));
        QTRY_VERIFY(!bar->isVisible());
        QCOMPARE(Notice::lastKey(), QStringLiteral("loc-saved"));

        // Another restaurant: hidden until its own read answers.
        bar->setRestaurantId("org_2");
        // The object name follows the restaurant id at once, while the bar hides until the read
        // for org_2 answers. The bar's earlier state says nothing about the new restaurant.
        QCOMPARE(bar->objectName(), QStringLiteral("loc-org_2"));
        QVERIFY(!bar->isVisible());
        // The rig's default answer has no place for org_2 either, so the bar comes back.
        QTRY_VERIFY(bar->isVisible());
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        CardRig r(code, brightness);
        r.open();
        QTRY_VERIFY(r.shown(RestaurantLocationCard::missingKey));
        // The border turns the warning colour over VmCard's animation.
        auto* frame = r.card->findChild<VmCard*>(RestaurantLocationCard::cardKey);
        // shownBorderColor is the colour drawn at this moment and borderColor the one aimed at.
        // Waiting until they match keeps a half-finished colour out of the picture.
        QTRY_COMPARE(frame->shownBorderColor(), *frame->borderColor());
        // The row's tag is part of the name, so each language and brightness gets its own picture.
        QVERIFY(
            saveScreen(r.card.get(), QStringLiteral("location-card-") + QString::fromLatin1(QTest::currentDataTag())));

        QWidget host;
        auto* bar =
            new LocationNoticeBar(std::make_unique<RestaurantLocationController>(r.api, "org_1"), r.rig.locale, &host);
        auto* column = new QVBoxLayout(&host);
        // Without margins the bar fills the host, and the picture shows the strip with no empty
        // frame around it.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(bar);
        host.resize(760, 64);
        host.show();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(saveScreen(&host, QStringLiteral("location-banner-") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

// Widgets need a full QApplication, which QTEST_MAIN creates when the widgets module is in use;
// the guiless variant would not do here.
QTEST_MAIN(RestaurantLocationCardTest)
#include "restaurant_location_card_test.moc"
